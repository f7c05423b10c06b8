/*
 * Runs a parsed script against the game, one command after another, and stops at the first
 * failure. Each handler returns an empty string for success or the reason it failed; run puts the
 * source and line in front and turns it into an exit status. Answers to queries go to one stream
 * as a line of JSON each, failures to the other. Time moves on only in frames, wait and tap, so
 * input given by the other built-in commands waits for one of these to run a frame.
 */
#include "app/script/script_runner.h"

#include <cmath>
#include <ostream>

#include "app/game_app.h"
#include "app/script/inspector.h"
#include "app/whole_number.h"
#include "platform/core/type_registry.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/input/pointer_targets.h"
#include "platform/render/camera2d.h"
#include "platform/services/application.h"

namespace orbitkick {

using nlohmann::json;

ScriptRunner::ScriptRunner(GameApp& app, std::ostream& answers, std::ostream& errors)
    : app_(app), answers_(answers), errors_(errors) {
}

int ScriptRunner::run(const std::string& text, const std::string& source) {
    // The whole text is parsed first, so a mistake on the last line keeps the first command from
    // running.
    auto parsed = parseScript(text);
    if (!parsed) {
        errors_ << source << ":" << parsed.error().line << ": " << parsed.error().message << "\n";
        return kScriptMalformed;
    }
    for (const ScriptCommand& command : *parsed) {
        bool quit = false;
        std::string failure;
        // An exception from a command is reported like a returned failure, with the line it came
        // from.
        try {
            failure = execute(command, quit);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // Flushed after each command, so a program reading through a pipe gets its answer at once,
        // and ahead of the error text.
        answers_.flush();
        if (!failure.empty()) {
            errors_ << source << ":" << command.line << ": " << command.name << ": " << failure
                    << "\n";
            return kScriptFailed;
        }
        // A quit by the script or by the game ends the run as a success, and the commands left
        // over are skipped.
        if (quit || app_.quitRequested()) break;
    }
    return kScriptOk;
}

std::string ScriptRunner::execute(const ScriptCommand& command, bool& quit) {
    const std::string& name = command.name;
    const auto& args = command.args;
    if (name == "frames") {
        // The parser let only whole counts through.
        std::uint64_t count = parseWholeNumber(args[0]).value_or(0);
        // The quit test on every round lets a huge count end early when the game is asked to stop.
        for (std::uint64_t i = 0; i < count && !app_.quitRequested(); ++i) app_.frame();
        return {};
    }
    if (name == "wait") {
        // The whole frames whose sum first reaches the wait.
        double seconds = std::stod(args[0]);
        // Counted as a double: a long wait must not overflow the conversion to an integer.
        double count = std::ceil(seconds / app_.frameSec() - 1e-6);
        // With 1/60 s frames, 0.5 s gives 30 frames and 0.51 s gives 30.6, rounded up to 31. The
        // small amount taken off beforehand keeps a quotient that rounding put just above 30 from
        // costing an extra frame. A wait of 0 runs none.
        for (std::uint64_t i = 0; static_cast<double>(i) < count && !app_.quitRequested(); ++i)
            app_.frame();
        return {};
    }
    if (name == "press" || name == "move" || name == "release" || name == "press-world" ||
        name == "move-world" || name == "release-world")
        return pointer(command);
    if (name == "tap") return tap(command);
    if (name == "key") {
        engine::Key key;
        if (!engine::keyFromName(args[0], key)) return "unknown key '" + args[0] + "'";
        // The parser admits just down and up, so the else branch means up.
        if (args[1] == "down")
            app_.input().keyDown(key);
        else
            app_.input().keyUp(key);
        return {};
    }
    // The pad's buttons and sticks reach the same input a connected controller feeds.
    if (name == "pad") {
        engine::PadButton button;
        if (!engine::padButtonFromName(args[0], button))
            return "unknown pad button '" + args[0] + "'";
        if (args[1] == "down")
            app_.input().padButtonDown(button);
        else
            app_.input().padButtonUp(button);
        return {};
    }
    if (name == "pad-axis") {
        engine::PadAxis axis;
        if (!engine::padAxisFromName(args[0], axis)) return "unknown pad axis '" + args[0] + "'";
        app_.input().padAxis(axis, std::stof(args[1]));
        return {};
    }
    if (name == "focus") {
        bool focused = args[0] == "gained";
        // The application service and the world are told separately, and both have to hear of the
        // change to agree.
        app_.world().requireService<engine::Application>().setFocused(focused);
        app_.world().setApplicationFocus(focused);
        return {};
    }
    if (name == "call") return call(command);
    if (name == "inspect") {
        engine::GameObject* go = resolveObject(app_.world(), args[0]);
        if (!go) return "no object at '" + args[0] + "'";
        answers_ << inspectObject(*go).dump() << "\n";
        return {};
    }
    if (name == "find") {
        // Checking the type first tells a misspelt name, which fails, from a known type that no
        // object carries, which answers with an empty list.
        if (!engine::TypeRegistry::global().find(args[0]))
            return "unknown component type '" + args[0] + "'";
        json paths = json::array();
        for (engine::GameObject* go : app_.world().findWithComponent(args[0]))
            paths.push_back(go->path());
        answers_ << json{{"type", args[0]}, {"paths", paths}}.dump() << "\n";
        return {};
    }
    if (name == "expect") return expect(command);
    if (name == "screenshot") {
        std::string error;
        if (!app_.screenshot(args[0], error)) return error;
        return {};
    }
    if (name == "quit") {
        quit = true;
        return {};
    }
    // Reached by names the parser knows but no branch above handles, such as ads, which main adds.
    // An extension follows the same rule: an empty string means success.
    auto extension = extensions_.find(name);
    if (extension != extensions_.end()) return extension->second(command, answers_);
    return "'" + name + "' is not available in this build";
}

// Handles six commands as three verbs in two coordinate systems. World points are converted with
// the camera as it stands now, so a press-world and a later release-world at the same point can
// land on different pixels if the camera moved between them.
std::string ScriptRunner::pointer(const ScriptCommand& command) {
    engine::Vector2 point{std::stof(command.args[0]), std::stof(command.args[1])};
    std::string verb = command.name;
    // For "press-world" the suffix starts at 5, which leaves "press" for the tests below.
    if (auto dash = verb.find("-world"); dash != std::string::npos) {
        auto* camera = app_.world().service<engine::Camera2D>();
        if (!camera) return "no main camera to convert world points";
        point = camera->worldToScreen(point);
        verb = verb.substr(0, dash);
    }
    auto& input = app_.input();
    if (verb == "press") input.pointerDown(point);
    if (verb == "move") input.pointerMove(point);
    if (verb == "release") input.pointerUp(point);
    return {};
}

// Refuses with a reason before touching the input, so a tap on a missing, non-UI or untappable
// object sends no press.
std::string ScriptRunner::tap(const ScriptCommand& command) {
    engine::GameObject* go = resolveObject(app_.world(), command.args[0]);
    if (!go) return "no object at '" + command.args[0] + "'";
    auto* targets = app_.world().service<engine::PointerTargets>();
    if (!targets) return "no UI in this scene";
    auto rect = targets->screenRectOf(*go);
    if (!rect) return "'" + command.args[0] + "' is not a UI element";
    if (std::string why = targets->whyNotTappable(*go); !why.empty())
        return "'" + command.args[0] + "' " + why;
    // Worked out once, before the first frame, so press and release hit the same point even if the
    // element moves in between.
    engine::Vector2 centre = rect->center();
    // Press in one frame and release in the next, as a quick real tap does.
    app_.input().pointerDown(centre);
    app_.frame();
    app_.input().pointerUp(centre);
    app_.frame();
    return {};
}

// Looks up object, component and operation in turn, and each step names what it could not find.
std::string ScriptRunner::call(const ScriptCommand& command) {
    engine::GameObject* go = resolveObject(app_.world(), command.args[0]);
    if (!go) return "no object at '" + command.args[0] + "'";
    const std::string& target = command.args[1];
    // The last dot separates the operation, so a dotted type name stays whole: "a.b.Door.Open"
    // gives "a.b.Door" and "Open".
    auto dot = target.rfind('.');
    std::string typeName = target.substr(0, dot);
    std::string operation = target.substr(dot + 1);
    engine::Component* component = resolveComponent(*go, typeName);
    if (!component) return "'" + go->path() + "' has no component " + typeName;
    std::vector<std::string> args(command.args.begin() + 2, command.args.end());
    // The lookup gets the argument count as well as the name, so the error below can also come
    // from a wrong number of arguments.
    const engine::MethodInfo* method = component->typeInfo()->findMethod(operation, args.size());
    if (!method) return typeName + " has no operation '" + operation + "'";
    json result = method->call(*component, args);
    // A null result prints no line, so a reader must not wait for an answer to each call.
    if (!result.is_null()) answers_ << json{{"result", result}}.dump() << "\n";
    return {};
}

// Reads one value as JSON, from the object itself or from a component, and leaves the comparison
// to checkExpectation.
std::string ScriptRunner::expect(const ScriptCommand& command) {
    engine::GameObject* go = resolveObject(app_.world(), command.args[0]);
    if (!go) return "no object at '" + command.args[0] + "'";
    const std::string& target = command.args[1];
    auto dot = target.rfind('.');
    std::string typeName = target.substr(0, dot);
    std::string fieldName = target.substr(dot + 1);
    json actual;
    // GameObject is not looked up as a component: it stands for the keys inspectObject writes, so
    // GameObject.active or GameObject.tag can be tested.
    if (typeName == "GameObject") {
        json info = inspectObject(*go);
        if (!info.contains(fieldName)) return "GameObject has no field '" + fieldName + "'";
        actual = info[fieldName];
    } else {
        engine::Component* component = resolveComponent(*go, typeName);
        if (!component) return "'" + go->path() + "' has no component " + typeName;
        const engine::FieldInfo* field = component->typeInfo()->findField(fieldName);
        if (!field) return typeName + " has no field '" + fieldName + "'";
        engine::WorldPathWriter paths;
        // The same conversion componentFields uses, so an expectation sees the value that inspect
        // prints.
        actual = field->write(*component, paths);
    }
    bool holds = false;
    std::string found = checkExpectation(actual, command.args[2], command.args[3], holds);
    // Decided by holds, because found may be empty on a failure too. A failed test of 3 against 2
    // reads "expected Door.count == 3, found 2".
    if (holds) return {};
    return "expected " + target + " " + command.args[2] + " " + command.args[3] + ", found " +
           found;
}

}  // namespace orbitkick
