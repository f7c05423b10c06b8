/*
 * Passes one vector through each add function in turn, so the call order here sets the list order
 * in which main's workers pick up jobs.
 */
#include "jobs.h"

namespace artgen {

std::vector<Job> allJobs() {
    std::vector<Job> jobs;
    addBackdropJobs(jobs);
    addPlanetJobs(jobs);
    addTargetJobs(jobs);
    addEnemyJobs(jobs);
    addWallJobs(jobs);
    addPieceJobs(jobs);
    addEffectJobs(jobs);
    addGlassGateJobs(jobs);
    addCrosshairJobs(jobs);
    addUiPieceJobs(jobs);
    addUiIconJobs(jobs);
    addLogoJobs(jobs);
    addPlayerJobs(jobs);
    addWeaponJobs(jobs);
    addSplatJobs(jobs);
    addAppIconJobs(jobs);
    return jobs;
}

}  // namespace artgen
