/*
 * Checks what the menu fetches and opens, using a small web server that lives inside the test.
 * Links are put in as a resource before the menu starts, and the server answers from within the
 * wait loop, on the test's own thread. The tests then look at the requests that arrived, the
 * pictures that were set and the links that were opened.
 */
#include <chrono>
#include <thread>

#include "engine/input/device.h"
#include "engine/scene/resources.h"
#include "engine/ui/graphics/image.h"
#include "scenarios/menus/menu_test.h"
#include "scenarios/menus/web_server.h"
#include "shell/menus/news.h"
#include "shell/menus/popups.h"

namespace Tarmavion {
namespace {

using namespace engine;
using namespace testing;

/// A PNG of one pixel.
constexpr char Pixel[] =
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\6\0\0\0\x1f\x15\xc4\x89"
    "\0\0\0\nIDATx\x9c\x63\0\1\0\0\5\0\1\r\n-\xb4\0\0\0\0IEND\xae\x42`\x82";

class Links : public MenuTest {
protected:
    // The links are captured by value, since the resource's factory keeps its own copy and may run
    // after this call. The side menu is opened as well, because the entries under test are in it.
    void OpenWith(const MenuLinks& links) {
        OpenMenu([links] {
            Resources::Add<MenuLinks>(MenuLinks::ResourcePath,
                                      [links] { return std::make_shared<MenuLinks>(links); });
        });
        game.Tap("More");
        game.Advance(0.3);
    }

    // The server answers nothing outside this loop, so a test that expects a reply has to wait
    // here. The short sleep lets real time pass for the sockets between two polls.
    bool ServeUntil(const std::function<bool()>& done) {
        return game.AdvanceUntil(
            [&] {
                server.Serve();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return done();
            },
            60.0);
    }

    support::WebServer server;
};

TEST_F(Links, AsShippedNothingReachesOut) {
    OpenMenu();
    game.Tap("More");
    game.Advance(3.0);
    // Proves that the side menu is open, so the entries missed below are really absent and not
    // just hidden with it.
    EXPECT_TRUE(game.CanTap("Exit"));
    EXPECT_FALSE(game.Sees("News") || game.Sees("Channel") || game.Sees("No Internet"));
}

TEST_F(Links, TheFeedKeepsItsQueryAndMayNameOnlyWebPictures) {
    server.pages["/feed"] =
        R"({"body": "Fresh tarmac", "preview": "file:///etc/passwd", "image": ")" +
        server.Address("/picture") + R"("})";
    // The picture contains zero bytes, so its length is given outright; the 1 taken off is the
    // terminator of the literal.
    server.pages["/picture"] = std::string(Pixel, sizeof Pixel - 1);
    OpenWith({.newsFeed = server.Address("/feed?lang=en")});
    const auto& news = *Scenes::Find<SimpleNewsOne>();
    ASSERT_TRUE(ServeUntil([&] { return news.bodyPic->sprite != nullptr; }));

    // The extra `v` parameter joins with & where the address already has a query and with ? where
    // it has none. The preview names a local file, so it makes no request and its image stays
    // empty.
    EXPECT_THAT(server.requests,
                ElementsAre(StartsWith("/feed?lang=en&v="), StartsWith("/picture?v=")));
    EXPECT_EQ(news.buttonImage->sprite, nullptr);
    game.Tap("News");
    EXPECT_TRUE(game.Sees("Fresh tarmac"));
    EXPECT_TRUE(game.Sees("Picture"));
}

TEST_F(Links, AFeedWithNoPicturesShowsOnlyItsText) {
    server.pages["/feed"] = R"({"body": "Fresh tarmac"})";
    OpenWith({.newsFeed = server.Address("/feed")});
    ASSERT_TRUE(ServeUntil([&] { return game.CanTap("News"); }));
    game.Tap("News");
    EXPECT_TRUE(game.Sees("Fresh tarmac"));
    EXPECT_FALSE(game.Sees("Picture"));
}

TEST_F(Links, AProbeThatFailsWarnsAndTheChannelAsksBeforeItOpens) {
    // No page is stored under this path, so the server replies 404 and the probe counts as failed.
    OpenWith({.connectivityProbe = server.Address("/gone"), .channel = "https://example.org/c"});
    ASSERT_TRUE(ServeUntil([&] { return game.Sees("No internet connection!"); }));
    game.Tap("OK");

    std::vector<std::string> opened;
    const Subscription watch =
        Device::Current().openLink.Subscribe([&](auto link) { opened.emplace_back(link); });
    // The link is declined once and accepted once, so exactly one opening must be recorded.
    for (const char* control : {"Channel", "No", "Channel", "Yes"}) game.Tap(control);
    EXPECT_THAT(opened, ElementsAre("https://example.org/c"));
}

}  // namespace
}  // namespace Tarmavion
