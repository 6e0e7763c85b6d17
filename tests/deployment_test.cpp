// Deployment settings: the file of `Class.field = value` lines, its errors,
// and the values reaching behaviours' text fields before their start-up.
#include <gtest/gtest.h>

#include <string>

#include "platform/deployment.h"
#include "platform/layout.h"
#include "platform/runtime.h"

namespace duelboard {
namespace {

class Shop : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Shop";
    // Built once and kept in a function-local static, so each call gives the same object; the
    // registries below hold its address.
    static const ClassInfo& Info() {
        static const ClassInfo info = ClassBuilder<Shop>("Shop")
                                          .Field("unit", &Shop::unit)
                                          .Field("count", &Shop::count)
                                          .Static("owner", &Shop::owner)
                                          .Build();
        return info;
    }
    const ClassInfo& Class() const override { return Info(); }
    // Copies the value at start-up, so a setting applied later would leave "compiled-in" here.
    void Start() override { seenAtStart = unit; }

    std::string unit = "compiled-in";
    std::string seenAtStart;
    std::int32_t count = 0;
    static std::string owner;
};
std::string Shop::owner;

TEST(Deployment, ReadsNamesAndValuesAndSkipsCommentsAndBlankLines) {
    DeploymentSettings s;
    std::string error;
    // Blanks around the name and the value go, the carriage return with them, and so do the
    // comment and the empty line: four lines of input give two settings.
    ASSERT_TRUE(
        ParseDeploymentSettings("# ids\n\n  Shop.unit =  ca-app-pub-1~2 \r\nOther.id=x=y\n", "d.conf", &s, &error))
        << error;
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].className, "Shop");
    EXPECT_EQ(s[0].field, "unit");
    EXPECT_EQ(s[0].value, "ca-app-pub-1~2");
    EXPECT_EQ(s[1].value, "x=y") << "only the first = separates";
}

TEST(Deployment, ALineOfAnotherShapeIsNamedWithItsNumber) {
    for (const char* line : {"Shop.unit", "unit = x", "Shop. = x", ".unit = x", "Sh op.unit = x", "Shop.un-it = x"}) {
        DeploymentSettings s;
        std::string error;
        EXPECT_FALSE(ParseDeploymentSettings(std::string("# first\n") + line + "\n", "d.conf", &s, &error)) << line;
        EXPECT_EQ(error, "d.conf: line 2: expected Class.field = value") << line;
    }
    DeploymentSettings s;
    std::string error;
    EXPECT_FALSE(LoadDeploymentSettings("/nonexistent/d.conf", &s, &error));
    EXPECT_NE(error.find("/nonexistent/d.conf"), std::string::npos);
}

TEST(Deployment, OnlyTextSettingsOfKnownClassesAreTaken) {
    const ClassRegistry classes = {&Shop::Info()};
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"Shop.unit = a", true},    {"Elsewhere.unit = a", true},  // a class of another program
        {"Shop.price = a", false},  {"Shop.count = 3", false},
        {"Shop.owner = me", false},  // process-wide values are the app's own
    };
    for (const auto& c : cases) {
        DeploymentSettings s;
        std::string error;
        // Parsing looks at the shape of a line alone, so all five lines parse. The check against
        // the registered classes is a second step, and a class that is not in the registry passes
        // it.
        ASSERT_TRUE(ParseDeploymentSettings(c.line, "d.conf", &s, &error));
        EXPECT_EQ(CheckDeploymentSettings(s, classes, &error), c.ok) << c.line;
        if (!c.ok) {
            EXPECT_NE(error.find("Shop has no text setting"), std::string::npos) << error;
        }
    }
}

TEST(Deployment, ValuesAreInPlaceBeforeEveryStartUpCall) {
    std::string error;
    std::shared_ptr<const Layout> layout = Layout::Parse(
        R"({"screen": "S", "size": [100, 100], "objects": [{"path": "A", "behaviours": [{"class": "Shop"}]}]})",
        "s.json", &error);
    ASSERT_TRUE(layout) << error;
    // Screen and random source are handed over by address, so they are declared before the app and
    // outlive it.
    HeadlessScreen screen(100, 100);
    Random random(1);
    Runtime::Config config;
    config.layout = layout;
    config.classes = {&Shop::Info()};
    config.openStore = [] { return MakeMemoryStore(); };
    config.screen = &screen;
    config.random = &random;
    ASSERT_TRUE(ParseDeploymentSettings("Shop.unit = deployed", "d.conf", &config.settings, &error));
    auto app = Runtime::Start(std::move(config), &error);
    ASSERT_TRUE(app) << error;
    EXPECT_EQ(app->CurrentScene().Find<Shop>()->seenAtStart, "deployed");
    // Builds the screen again with a new Shop, whose field starts at "compiled-in" again, so the
    // settings have to be applied once more.
    app->Reload();
    EXPECT_EQ(app->CurrentScene().Find<Shop>()->seenAtStart, "deployed") << "and on every new screen";

    // The first configuration was moved into the running app, so a second one is filled from the
    // start. It skips the parser and names a field Shop does not have, which start-up itself has
    // to refuse, with Class.field in the message.
    Runtime::Config bad;
    bad.layout = layout;
    bad.classes = {&Shop::Info()};
    bad.openStore = [] { return MakeMemoryStore(); };
    bad.screen = &screen;
    bad.random = &random;
    bad.settings = {{"Shop", "price", "1"}};
    EXPECT_FALSE(Runtime::Start(std::move(bad), &error));
    EXPECT_NE(error.find("Shop.price"), std::string::npos);
}

}  // namespace
}  // namespace duelboard
