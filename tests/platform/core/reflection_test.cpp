// Field and operation tables: values to and from JSON (enums by name, lists, records), errors
// that name the field, and operations called by name with text arguments.

#include <gmock/gmock.h>

#include <array>
#include <mutex>

#include "core_test_support.h"
#include "platform/core/named_component.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"

namespace coretest {
// Values count up from zero, so Mercury is 0, Venus 1 and Earth 2. The number cases below depend
// on this: 1 reads as Venus, while 3 and -1 fall outside the range.
ENGINE_NAMED_ENUM(Planet, int, Mercury, Venus, Earth)

struct Reward {
    int amount = 0;
    // The default is visible text and not an empty string, so a test can tell a kept default from
    // a label that was blanked.
    std::string label = "none";
    Planet planet = Planet::Mercury;
    // Memberwise equality lets the tests compare a whole record, or a list element, in one
    // expectation.
    bool operator==(const Reward&) const = default;
};
}  // namespace coretest

// This specialisation supplies the key names for a Reward nested in another field. It stands
// before the code that registers Settings, because a template has to be specialised before its
// first use would instantiate the general form.
template <>
struct engine::Reflect<coretest::Reward> {
    static void fields(engine::RecordFields<coretest::Reward>& f) {
        f.field("amount", &coretest::Reward::amount)
            .field("label", &coretest::Reward::label)
            .field("planet", &coretest::Reward::planet);
    }
};

namespace coretest {
namespace {

using engine::FieldError;
using engine::Json;

// Gives Settings something to inherit through the registry: one field, one operation and an
// execution order, each checked below through the derived type.
class SettingsBase : public engine::Component {
  public:
    int baseValue = 1;
    void baseOp() { ++baseValue; }
};

// Carries a member for each kind of value the JSON tests cover: numbers, text, enumerations,
// lists, vectors, colours, records and an object reference. A member takes part in them once it is
// also listed in registerSettings.
class Settings : public SettingsBase {
  public:
    int count = 0;
    unsigned lives = 3;
    float speed = 5.0f;
    bool flag = false;
    std::string title;
    Planet planet = Planet::Mercury;
    std::vector<std::string> names;
    std::vector<Planet> planets;
    engine::Vector3 offset{};
    engine::Color tint = engine::Color::white();
    Reward reward;
    std::vector<Reward> rewards;
    engine::Ref<engine::GameObject> target;
    // Registered with readOnly, so it appears in written JSON but has no read function. Its value
    // stays 42, which is also what the expected JSON holds.
    int live = 42;

    void setCount(int value) { count = value; }
    int getCount() const { return count; }
    void addName(std::string name) { names.push_back(std::move(name)); }
    // Adds to the present offset and does not replace it; a new Settings starts at zero, so one
    // call with 1.5 and -2 leaves (1.5, -2, 0).
    void move(float dx, float dy) { offset = offset + engine::Vector3{dx, dy, 0}; }
    void choose(Planet p) { planet = p; }
    void setFlag(bool value) { flag = value; }
    std::string describe() const { return title + ":" + std::to_string(count); }
};

// Has no table. The one attempt to register it uses a name that is already taken and has to fail,
// so looking it up by type must still give null.
class Unregistered : public engine::Component {};

// The registry is shared by the whole process, while the fixture constructor runs anew for each
// test. The once flag keeps the second test from adding the same types again, which the registry
// answers with std::logic_error.
void registerSettings() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& registry = engine::TypeRegistry::global();
        // The base goes in first, so its table is there when Settings names it as its base. Order
        // 7 is set here and not repeated for Settings, which lets a later test see it inherited.
        registry.add<SettingsBase>("CoreTest.Prefs.SettingsBase")
            .field("baseValue", &SettingsBase::baseValue)
            .method("baseOp", &SettingsBase::baseOp)
            .order(7);
        registry.add<Settings, SettingsBase>("CoreTest.Prefs.Settings")
            .field("count", &Settings::count)
            .field("lives", &Settings::lives)
            .field("speed", &Settings::speed)
            .field("flag", &Settings::flag)
            .field("title", &Settings::title)
            .field("planet", &Settings::planet)
            .field("names", &Settings::names)
            .field("planets", &Settings::planets)
            .field("offset", &Settings::offset)
            .field("tint", &Settings::tint)
            .field("reward", &Settings::reward)
            .field("rewards", &Settings::rewards)
            .field("target", &Settings::target)
            .readOnly("live", &Settings::live)
            .method("setCount", &Settings::setCount)
            .method("getCount", &Settings::getCount)
            .method("addName", &Settings::addName)
            .method("move", &Settings::move)
            .method("choose", &Settings::choose)
            .method("setFlag", &Settings::setFlag)
            .method("describe", &Settings::describe);
    });
}

/// Resolves object paths against the world at once (a loader defers them to the end).
class PathReader : public engine::ReadContext {
  public:
    explicit PathReader(engine::World& w) : world_(w) {}
    engine::World& world() override { return world_; }
    // An empty path returns without calling apply, so the reference keeps what it had. An unknown
    // path throws the error type that a badly formed value gives. Because the lookup happens
    // during the call, the target object has to exist before the field is read.
    void deferObject(std::string path, std::function<void(engine::GameObject*)> apply) override {
        if (path.empty()) return;
        engine::GameObject* found = world_.findPath(path);
        if (!found) throw FieldError("no object at '" + path + "'");
        apply(found);
    }

  private:
    engine::World& world_;
};

class PathWriter : public engine::WriteContext {
  public:
    // The counterpart of deferObject: a null object becomes empty text, which the reader takes as
    // nothing to apply.
    std::string pathOf(const engine::GameObject* object) override {
        return object ? object->path() : std::string();
    }
};

// Shared ground for the tests by name: it registers the types, creates Settings components in the
// fixture's world and wraps the table lookups, so a test states just a field or method name and a
// value.
class Reflection : public CoreTest {
  protected:
    // The world belongs to the base fixture and is built before this class's members, so the
    // reader can bind to it here. Registration happens before a test body can call info().
    Reflection() : reader(world) { registerSettings(); }

    // Each call adds another object named "settings" to the same world, so the component starts
    // from its default values.
    Settings& make() { return world.CreateGameObject("settings").AddComponent<Settings>(); }
    // Dereferences the lookup without a null check, relying on the registration done in the
    // constructor.
    const engine::TypeInfo& info() { return *engine::TypeRegistry::global().find<Settings>(); }

    // Walks the inherited fields as well as the type's own, and includes the read-only one, so the
    // result holds baseValue and live too.
    Json writeAll(const Settings& s) {
        Json out = Json::object();
        for (const engine::FieldInfo* f : info().allFields()) out[f->name] = f->write(s, writer);
        return out;
    }
    // The assertions leave this helper but not the test that called it. The second one comes
    // before the call because a read-only field has an empty read function.
    void read(Settings& s, std::string_view field, const Json& value) {
        const engine::FieldInfo* f = info().findField(field);
        ASSERT_NE(f, nullptr) << field;
        ASSERT_TRUE(f->read) << field;
        f->read(s, value, reader);
    }
    // Reads into a new component and turns the thrown error into its text. The fallback "no error"
    // contains none of the messages the cases look for, so a value that is wrongly accepted fails
    // the match.
    std::string readError(std::string_view field, const Json& value) {
        Settings& s = make();
        try {
            read(s, field, value);
        } catch (const FieldError& e) {
            return e.what();
        }
        return "no error";
    }
    // An unknown method gives a plain std::logic_error and not a FieldError. BadCalls catches
    // FieldError, so a misspelt method name in a case cannot pass for a refused argument.
    Json call(Settings& s, std::string_view method, std::vector<std::string> args) {
        const engine::MethodInfo* m = info().findMethod(method);
        if (!m) throw std::logic_error("no method " + std::string(method));
        return m->call(s, args);
    }

    PathReader reader;
    PathWriter writer;
};

// Apart from live, each value differs from the member's default, so a read that does nothing shows
// up. The fractions are exact in binary (2.5, 0.5), so floats that pass through JSON compare equal
// without a tolerance.
const Json kAllFields = Json::parse(R"({
    "baseValue": 9,
    "count": -4,
    "lives": 2,
    "speed": 2.5,
    "flag": true,
    "title": "Orbit",
    "planet": "Earth",
    "names": ["a", "b c"],
    "planets": ["Venus", "Mercury"],
    "offset": [1.0, -2.0, 0.5],
    "tint": [1.0, 0.5, 0.0, 1.0],
    "reward": {"amount": 12, "label": "coins", "planet": "Venus"},
    "rewards": [{"amount": 1, "label": "x", "planet": "Mercury"},
                {"amount": 2, "label": "y", "planet": "Earth"}],
    "target": "Canvas/HUD",
    "live": 42
})");

TEST_F(Reflection, EveryFieldWritesAsJsonWithEnumsByName) {
    auto& canvas = world.CreateGameObject("Canvas");
    auto& hud = world.CreateGameObject("HUD", &canvas.transform());
    Settings& s = make();
    s.baseValue = 9;
    s.count = -4;
    s.lives = 2;
    s.speed = 2.5f;
    s.flag = true;
    s.title = "Orbit";
    s.planet = Planet::Earth;
    s.names = {"a", "b c"};
    s.planets = {Planet::Venus, Planet::Mercury};
    s.offset = {1.0f, -2.0f, 0.5f};
    s.tint = {1.0f, 0.5f, 0.0f, 1.0f};
    s.reward = {12, "coins", Planet::Venus};
    s.rewards = {{1, "x", Planet::Mercury}, {2, "y", Planet::Earth}};
    // The reference is set to the object itself; the expected "Canvas/HUD" comes from PathWriter
    // asking that object for its path.
    s.target.reset(&hud);
    // Compares the complete object, so a field added to the table fails here until kAllFields has
    // it as well.
    EXPECT_EQ(writeAll(s), kAllFields);
}

TEST_F(Reflection, ReadingWhatWasWrittenGivesTheSameValues) {
    // The path in "target" is resolved at the moment it is read, so both objects must be in the
    // world before the loop starts.
    world.CreateGameObject("HUD", &world.CreateGameObject("Canvas").transform());
    Settings& s = make();
    // Takes the fields one by one from the JSON. "live" is skipped because it has no read function
    // and the helper would report a failure.
    for (auto it = kAllFields.begin(); it != kAllFields.end(); ++it)
        if (it.key() != "live") read(s, it.key(), it.value());
    EXPECT_EQ(s.planet, Planet::Earth);
    EXPECT_EQ(s.planets, (std::vector<Planet>{Planet::Venus, Planet::Mercury}));
    EXPECT_EQ(s.rewards[1], (Reward{2, "y", Planet::Earth}));
    // Stops the test if the reference is empty, since the next line dereferences it.
    ASSERT_TRUE(s.target);
    EXPECT_EQ(s.target->name(), "HUD");
    // Writing the values back covers the fields that are not checked one by one above.
    EXPECT_EQ(writeAll(s), kAllFields);
}

TEST_F(Reflection, ARecordKeepsTheDefaultsOfFieldsTheDataLeavesOut) {
    Settings& s = make();
    // Gives the amount alone. The label stays "none" and the planet Mercury, which shows that the
    // read changes the record in place or starts from its defaults, and does not demand a complete
    // object.
    read(s, "reward", Json::parse(R"({"amount": 5})"));
    EXPECT_EQ(s.reward, (Reward{5, "none", Planet::Mercury}));
    read(s, "planet", 1);  // a member's number is accepted too
    EXPECT_EQ(s.planet, Planet::Venus);
}

TEST_F(Reflection, LiveStateIsShownButNeverRead) {
    const engine::FieldInfo* live = info().findField("live");
    ASSERT_NE(live, nullptr);
    EXPECT_FALSE(live->read);
}

// The json member is parsed before use, so a JSON string needs quotes of its own: "3.5" is a
// number here, while "\"3\"" is text.
struct ErrorCase {
    const char* field;
    const char* json;
    const char* message;  // part of the error text
};

class FieldErrors : public Reflection, public ::testing::WithParamInterface<ErrorCase> {};

// Errors name what was wrong, down to the record field and list index; the loader adds the file
// and the JSON path of the field itself.
TEST_P(FieldErrors, SayWhatIsWrongAndWhere) {
    const auto& c = GetParam();
    // Matches part of the message, which leaves the wording around it free to change.
    EXPECT_THAT(readError(c.field, Json::parse(c.json)), ::testing::HasSubstr(c.message))
        << c.field << " = " << c.json;
}

// The values sit just past a limit where there is one. 4294967296 is 2 to the power 32, too large
// for a 32-bit int; planet 3 is one past Earth. "#12345" has a wrong number of digits, while
// "#12345g" has the right number but one is not hexadecimal. Places nest from the outside in: the
// second reward with a bad label gives "[1]: label: expected a string", counting from zero.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldErrors,
    ::testing::Values(
        ErrorCase{"count", "3.5", "expected a whole number"},
        ErrorCase{"count", "\"3\"", "expected a number"},
        ErrorCase{"count", "4294967296", "out of range"}, ErrorCase{"lives", "-1", "out of range"},
        ErrorCase{"speed", "true", "expected a number"},
        ErrorCase{"flag", "1", "expected true or false"},
        ErrorCase{"title", "7", "expected a string"},
        ErrorCase{"planet", "\"Pluto\"", "'Pluto' is not a member of the enumeration"},
        ErrorCase{"planet", "3", "out of range"}, ErrorCase{"planet", "-1", "out of range"},
        ErrorCase{"planet", "2.5", "expected an enumeration member name"},
        ErrorCase{"names", "\"a\"", "expected an array"},
        ErrorCase{"names", "[\"a\", 2]", "[1]: expected a string"},
        ErrorCase{"planets", "[\"Venus\", \"Sun\"]", "[1]: 'Sun' is not a member"},
        ErrorCase{"offset", "[1]", "expected an array of 2 to 3 numbers"},
        ErrorCase{"offset", "[1, \"x\"]", "expected numbers in the array"},
        ErrorCase{"tint", "\"#12345\"", "expected #rrggbb or #rrggbbaa"},
        ErrorCase{"tint", "\"#12345g\"", "bad colour '#12345g'"},
        ErrorCase{"reward", "[]", "expected an object"},
        ErrorCase{"reward", "{\"amount\": \"x\"}", "amount: expected a number"},
        ErrorCase{"reward", "{\"bogus\": 1}", "unknown field 'bogus'"},
        ErrorCase{"rewards", "[{\"amount\": 1}, {\"label\": 3}]", "[1]: label: expected a string"},
        ErrorCase{"target", "5", "expected an object path"}));

TEST_F(Reflection, ColoursAndRotationsReadInTheirShortForms) {
    Settings& s = make();
    // Eight digits carry the alpha last. Hex ff is 255, giving 1.0, and hex 80 is 128, giving
    // 128/255 or about 0.502.
    read(s, "tint", "#ff800080");
    EXPECT_FLOAT_EQ(s.tint.r, 1.0f);
    EXPECT_FLOAT_EQ(s.tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(s.tint.b, 0.0f);
    EXPECT_FLOAT_EQ(s.tint.a, 128.0f / 255.0f);
    read(s, "tint", Json::parse("[0.2, 0.4, 0.6]"));
    // The colour read before had an alpha of about 0.502, so 1 here shows that a three-number
    // colour sets alpha to opaque and does not keep the old one.
    EXPECT_FLOAT_EQ(s.tint.a, 1.0f);

    // Settings has no rotation field, so the codec is called directly, with the fixture's reader
    // as its context.
    engine::Quaternion q;
    // A single number is a turn in degrees about z. The three-number form below gives the z angle
    // last.
    engine::FieldCodec<engine::Quaternion>::read(90, q, reader);
    EXPECT_NEAR(q.zDegrees(), 90.0f, 1e-4f);
    engine::FieldCodec<engine::Quaternion>::read(Json::parse("[0, 0, -45]"), q, reader);
    EXPECT_NEAR(q.zDegrees(), -45.0f, 1e-4f);
}

// A null result stands for an operation that returns nothing; its effect is then looked at by
// check. The check is called for each case, so a case with nothing to look at still needs an empty
// function.
struct CallCase {
    const char* method;
    std::vector<std::string> args;
    Json result;
    std::function<void(const Settings&)> check;
};

class CallsByName : public Reflection, public ::testing::WithParamInterface<CallCase> {};

// Operations take text arguments (from scripts, buttons, animation events) and answer as JSON.
TEST_P(CallsByName, ParseTheirArgumentsAndAnswer) {
    const auto& c = GetParam();
    Settings& s = make();
    // These starting values make the answers predictable: describe gives "t:3" and getCount gives
    // 3. They also differ from what setCount is asked to store, so its effect is visible.
    s.title = "t";
    s.count = 3;
    EXPECT_EQ(call(s, c.method, c.args), c.result);
    c.check(s);
}

// Enumeration arguments may be a name or a number in text, so "1" chooses Venus. The last case
// reaches an operation of the base through the derived type's table and takes baseValue from 1 to
// 2.
INSTANTIATE_TEST_SUITE_P(
    Operations, CallsByName,
    ::testing::Values(
        CallCase{"setCount", {"-12"}, nullptr, [](const Settings& s) { EXPECT_EQ(s.count, -12); }},
        CallCase{"getCount", {}, 3, [](const Settings&) {}},
        CallCase{"describe", {}, "t:3", [](const Settings&) {}},
        CallCase{
            "addName",
            {"two words"},
            nullptr,
            [](const Settings& s) { EXPECT_EQ(s.names, std::vector<std::string>{"two words"}); }},
        CallCase{"move",
                 {"1.5", "-2"},
                 nullptr,
                 [](const Settings& s) {
                     // Exact comparison works because 1.5 and -2 have exact float values and are
                     // added to zero.
                     EXPECT_EQ(s.offset, (engine::Vector3{1.5f, -2.0f, 0.0f}));
                 }},
        CallCase{"choose",
                 {"Earth"},
                 nullptr,
                 [](const Settings& s) { EXPECT_EQ(s.planet, Planet::Earth); }},
        CallCase{"choose",
                 {"1"},
                 nullptr,
                 [](const Settings& s) { EXPECT_EQ(s.planet, Planet::Venus); }},
        CallCase{"setFlag", {"true"}, nullptr, [](const Settings& s) { EXPECT_TRUE(s.flag); }},
        CallCase{"baseOp", {}, nullptr, [](const Settings& s) { EXPECT_EQ(s.baseValue, 2); }}));

struct BadCallCase {
    const char* method;
    std::vector<std::string> args;
    const char* message;
};

class BadCalls : public Reflection, public ::testing::WithParamInterface<BadCallCase> {};

TEST_P(BadCalls, AreRefusedWithAClearError) {
    const auto& c = GetParam();
    Settings& s = make();
    try {
        call(s, c.method, c.args);
        // Reached when the call did not throw. It records the failure and lets the test go on to
        // the state check; an exception of another type leaves the test and fails it too.
        ADD_FAILURE() << "no error for " << c.method;
    } catch (const FieldError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    }
    // The component is new, so 0 is the untouched default: a setCount that stored the 12 of "12x"
    // before refusing would be seen here.
    EXPECT_EQ(s.count, 0);  // nothing half done
}

// The first three cases have the wrong number of arguments, the others a text that does not
// convert. "12x" shows that leading digits are not enough, {"1", "up"} that a good first argument
// does not excuse a bad second, and "5" that a number must belong to a member of Planet.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadCalls,
    ::testing::Values(BadCallCase{"setCount", {}, "expects 1 argument(s), got 0"},
                      BadCallCase{"move", {"1"}, "expects 2 argument(s), got 1"},
                      BadCallCase{"getCount", {"1"}, "expects 0 argument(s), got 1"},
                      BadCallCase{"setCount", {"abc"}, "expected a whole number, got 'abc'"},
                      BadCallCase{"setCount", {"12x"}, "expected a whole number, got '12x'"},
                      BadCallCase{"setCount", {""}, "expected a whole number, got ''"},
                      BadCallCase{"move", {"1", "up"}, "expected a number, got 'up'"},
                      BadCallCase{"setFlag", {"yes"}, "expected true or false, got 'yes'"},
                      BadCallCase{"choose", {"Sun"}, "'Sun' is not a member"},
                      BadCallCase{"choose", {"5"}, "out of range"}));

TEST_F(Reflection, TypesAreFoundByShortOrFullNameAndKnowTheirBase) {
    auto& registry = engine::TypeRegistry::global();
    const engine::TypeInfo* byShort = registry.find("Settings");
    const engine::TypeInfo* byFull = registry.find("CoreTest.Prefs.Settings");
    const engine::TypeInfo* base = registry.find<SettingsBase>();
    ASSERT_NE(byShort, nullptr);
    // The short name is the part after the last dot, and both spellings lead to the same TypeInfo
    // object, so types can be compared by pointer.
    EXPECT_EQ(byShort, byFull);
    EXPECT_EQ(byShort, registry.find<Settings>());
    EXPECT_EQ(byShort->name, "Settings");
    EXPECT_EQ(byShort->base, base);
    EXPECT_TRUE(byShort->isA(*base));
    EXPECT_FALSE(base->isA(*byShort));
    EXPECT_EQ(byShort->executionOrder, 7);  // inherited from the base
    EXPECT_EQ(registry.find("Nothing"), nullptr);
    // Inherited fields come before the type's own.
    EXPECT_EQ(byShort->allFields().front()->name, "baseValue");
    EXPECT_NE(byShort->findMethod("baseOp"), nullptr);
    // Lookup goes from a type up to its base and not down: Settings knows baseOp, but SettingsBase
    // does not know setCount.
    EXPECT_EQ(base->findMethod("setCount"), nullptr);

    ASSERT_TRUE(byShort->create);
    std::unique_ptr<engine::Component> made = byShort->create();
    // The factory returns a base pointer; the cast proves that the object behind it is a Settings.
    EXPECT_NE(dynamic_cast<Settings*>(made.get()), nullptr);

    // A type can be added once, even under a new name, and a full name can belong to one type. The
    // lookup after these two lines shows that a refused add leaves no entry behind.
    EXPECT_THROW(registry.add<Settings>("CoreTest.Prefs.Again"), std::logic_error);
    EXPECT_THROW(registry.add<Unregistered>("CoreTest.Prefs.Settings"), std::logic_error);
    EXPECT_EQ(registry.find<Unregistered>(), nullptr);
}

TEST_F(Reflection, ComponentsAreFoundByTypeName) {
    Settings& s = make();
    auto& plain = world.CreateGameObject("plain");
    // Gives the second object a component of a different type, so the searches by name have
    // something to pass over.
    plain.AddComponent<Bystander>();
    EXPECT_EQ(s.typeName(), "Settings");
    EXPECT_EQ(s.typeInfo(), &info());
    EXPECT_EQ(s.gameObject().getComponent("Settings"), &s);
    // Asking for the base name finds the derived component, as a cast to the base would.
    EXPECT_EQ(s.gameObject().getComponent("CoreTest.Prefs.SettingsBase"), &s);
    EXPECT_EQ(plain.getComponent("Settings"), nullptr);
    EXPECT_EQ(world.findWithComponent("SettingsBase"),
              std::vector<engine::GameObject*>{&s.gameObject()});
    EXPECT_TRUE(world.findWithComponent("Nothing").empty());
}

// Two unrelated types that are registered under full names with the same last part, "Twin".
class TwinOne : public engine::Component {};
class TwinTwo : public engine::Component {};
// Must not be registered by other code, because its test begins by expecting no table.
class LateComer : public engine::Component {};

TEST_F(Reflection, AShortNameSharedByTwoTypesFindsTheFirstAndFullNamesEach) {
    static std::once_flag once;
    auto& registry = engine::TypeRegistry::global();
    // The order of the two adds matters: the short name belongs to the type that came first. The
    // once flag keeps a repeated run in the same process from adding them again.
    std::call_once(once, [&] {
        registry.add<TwinOne>("CoreTest.One.Twin");
        registry.add<TwinTwo>("CoreTest.Two.Twin");
    });
    EXPECT_EQ(registry.find("Twin"), registry.find<TwinOne>());
    EXPECT_EQ(registry.find("CoreTest.One.Twin"), registry.find<TwinOne>());
    EXPECT_EQ(registry.find("CoreTest.Two.Twin"), registry.find<TwinTwo>());
    EXPECT_EQ(registry.find("Two.Twin"), nullptr) << "a name is whole, not a tail";
}

TEST_F(Reflection, AComponentMadeBeforeItsTypeIsRegisteredFindsItsTableAfter) {
    // Created before its type is registered, so the same instance is seen first without and then
    // with a table. The component must therefore look its type up when asked, not just when it is
    // made.
    auto& late = world.CreateGameObject("late").AddComponent<LateComer>();
    EXPECT_EQ(late.typeInfo(), nullptr);
    static std::once_flag once;
    std::call_once(once,
                   [] { engine::TypeRegistry::global().add<LateComer>("CoreTest.LateComer"); });
    EXPECT_EQ(late.typeInfo(), engine::TypeRegistry::global().find<LateComer>());
    EXPECT_EQ(late.typeName(), "LateComer");
}

TEST_F(Reflection, TheFirstComponentOfATypeIsFoundInHierarchyOrderSkippingTheDestroyed) {
    // Created first, so the order of the hierarchy is holder, first, second.
    auto& holder = world.CreateGameObject("holder");
    auto& first = world.CreateGameObject("first", &holder.transform()).AddComponent<Settings>();
    auto& second = world.CreateGameObject("second").AddComponent<Settings>();
    first.gameObject().SetActive(false);  // inactive ones count
    EXPECT_EQ(engine::findComponentByType(world, "Settings"), &first);
    EXPECT_EQ(engine::findComponentByType(world, "SettingsBase"), &first) << "derived types count";
    // Destroying the holder takes its child along. No frame runs before the next search, so the
    // destroyed component must be skipped as soon as Destroy has returned.
    world.Destroy(holder);
    EXPECT_EQ(engine::findComponentByType(world, "CoreTest.Prefs.Settings"), &second);
    EXPECT_EQ(engine::findComponentByType(world, "Nothing"), nullptr);
    EXPECT_EQ(engine::findComponentByType(world, "Bystander"), nullptr);
}

TEST(ArgumentText, NumbersMustBeWholeText) {
    using engine::argumentFromText;
    EXPECT_EQ(argumentFromText<int>("-7"), -7);
    EXPECT_FLOAT_EQ(argumentFromText<float>("0.25"), 0.25f);
    EXPECT_FLOAT_EQ(argumentFromText<float>("-3"), -3.0f);
    // Text is passed on unchanged, with its spaces, where a number with a space is refused below.
    EXPECT_EQ(argumentFromText<std::string>(" kept as is "), " kept as is ");
    // As text, "1" counts as true, although the JSON number 1 is refused for a bool field.
    EXPECT_TRUE(argumentFromText<bool>("1"));
    EXPECT_FALSE(argumentFromText<bool>("false"));
    // The complete text must be a decimal number: nothing, a space on either side, a hexadecimal
    // prefix and a trailing letter are each refused, even where a number could be read from the
    // start.
    for (const char* bad : {"", " 1", "1 ", "0x10", "1e"})
        EXPECT_THROW(argumentFromText<int>(bad), FieldError) << "'" << bad << "'";
    EXPECT_THROW(argumentFromText<int>("99999999999"), FieldError);
    EXPECT_THROW(argumentFromText<float>("1.5.2"), FieldError);
}

}  // namespace
}  // namespace coretest

namespace coretest {
/// Members spread over lines with comments between them, as a long enumeration is written.
ENGINE_NAMED_ENUM(Weather, std::uint8_t,
                  Clear,  // no clouds
                  Cloudy,
                  /* rain */ Rainy)

struct Forecast {
    // An enumeration inside a class uses the nested form of the macro, and its names are then
    // looked up in the same way as the others.
    ENGINE_NESTED_NAMED_ENUM(Wind, int, Calm, Breeze)
};
}  // namespace coretest

TEST(NamedEnum, NamesAreTheEnumeratorsInOrderWhereverDeclared) {
    // Being constexpr, this also checks that the names are available at compile time.
    constexpr auto weather = engine::enumNames<coretest::Weather>();
    EXPECT_EQ(std::vector<std::string_view>(weather.begin(), weather.end()),
              (std::vector<std::string_view>{"Clear", "Cloudy", "Rainy"}));
    // The comments between the enumerators neither become names nor shift the values.
    EXPECT_EQ(static_cast<int>(coretest::Weather::Rainy), 2);
    constexpr auto wind = engine::enumNames<coretest::Forecast::Wind>();
    EXPECT_EQ(std::vector<std::string_view>(wind.begin(), wind.end()),
              (std::vector<std::string_view>{"Calm", "Breeze"}));
    EXPECT_EQ(engine::argumentFromText<coretest::Forecast::Wind>("Breeze"),
              coretest::Forecast::Wind::Breeze);
    // The description of an enumeration field lists the names in the order of their declaration.
    EXPECT_EQ(engine::FieldCodec<coretest::Weather>::kind(),
              (engine::Json{{"enum", {"Clear", "Cloudy", "Rainy"}}}));
}
