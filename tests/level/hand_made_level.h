#pragma once
// A small level built by hand for the level data tests: the 16 x 9 frame of borders (inner edges
// at x = +-7.6, y = +-4.1), a player on the left and one target ahead, nothing near any overlay.

#include <utility>

#include <fmt/format.h>

#include "level/level_description.h"

namespace levels {

/// An axis-aligned rectangle from (x0, y0) to (x1, y1), counter-clockwise.
inline LevelShape box(float x0, float y0, float x1, float y1) {
    LevelShape s;
    s.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return s;
}

/// The clean level above, read as if from `file`; it passes every check.
inline LevelDescription handMadeLevel(const char* file = "hand-made.tmj") {
    LevelDescription level;
    level.file = file;
    level.title = "Hand made";
    level.sizeUnits = {16, 9};
    level.figures = {1, 1, 100};
    int id = 1;
    for (LevelShape shape : {box(-8, 4.1f, 8, 4.5f), box(-8, -4.5f, 8, -4.1f),
                             box(-8, -4.1f, -7.6f, 4.1f), box(7.6f, -4.1f, 8, 4.1f)}) {
        SolidDescription border;
        border.source = {id, fmt::format("Border {}", id), "Border"};
        border.shape = std::move(shape);
        level.borders.push_back(std::move(border));
        ++id;
    }
    TargetDescription target;
    target.source = {10, "Earth", "Target/Earth"};
    target.position = {4, 0};
    level.targets.push_back(target);
    PlayerSpot player;
    player.source = {11, "Player", "Player"};
    player.position = {-5, 0};
    level.player = player;
    return level;
}

}  // namespace levels
