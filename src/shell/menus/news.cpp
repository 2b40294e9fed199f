/*
 * Downloads a small JSON feed and fills a button and a panel from it. Creation hides both and
 * connects the clicks, and the start launches the fetch if there is an address. Once the feed is
 * read, the button and text appear first and the pictures follow one after the other. Each
 * download is a coroutine that looks once a frame whether its exchange is done.
 */
#include "shell/menus/news.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/net/http.h"
#include "engine/net/web_address.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"

using namespace engine;

namespace Tarmavion {
namespace {

// The shifts give 65,536 bytes for the feed and 4,194,304 for a picture; a request carries its
// limit with it.
constexpr std::size_t MostFeedBytes = 64 << 10, MostPictureBytes = 4 << 20;

struct NewsDTO {
    std::string body, preview, image;
};

std::optional<NewsDTO> ReadNews(const HttpResponse& response) {
    const std::optional<Json> json =
        response.result == HttpResult::Success ? ParseJson(response.body) : std::nullopt;
    if (!json || !json->is_object()) return std::nullopt;
    // A key that is absent or not a string reads as empty, so a feed with only a body is still
    // accepted.
    const auto text = [&](const char* key) {
        const auto found = json->find(key);
        return found != json->end() && found->is_string() ? found->get<std::string>() : "";
    };
    return NewsDTO{text("body"), text("preview"), text("image")};
}

/// Stamped with the time, in tenths of a microsecond since the year 1, so that no cache answers.
HttpRequest Uncached(std::string_view address, std::size_t mostBytes) {
    constexpr std::int64_t ticksBefore1970 = 621'355'968'000'000'000;
    // The fragment goes first, since a stamp added behind it would not reach the server.
    // "news.json?lang=en#top" ends as "news.json?lang=en&v=" and the ticks, and "news.json" gets
    // "?v=" instead.
    address = Trim(address.substr(0, address.find('#')));
    // The factor takes the clock's count as microseconds: 1,000,000 of them, one second, make
    // 10,000,000 ticks.
    const std::int64_t ticks = ticksBefore1970 + Time::Utc().time_since_epoch().count() * 10;
    return {.address = fmt::format("{}{}{}", address,
                                   address.find('?') == address.npos ? "?v=" : "&v=", ticks),
            .headers = {"Cache-Control: no-cache"},
            .timeoutSeconds = 5.0f,
            .followRedirects = true,
            .mostReplyBytes = mostBytes};
}

}  // namespace

void SimpleNewsOne::OnCreate() {
    HidePanel();
    newsButton->Owner().SetActive(false);
    clicks += newsButton->clicked.Subscribe([this] { ShowPanel(); });
    clicks += closeBtn->clicked.Subscribe([this] { HidePanel(); });
}

void SimpleNewsOne::OnStart() {
    if (!IsBlank(jsonUrl)) Run(FetchNews());
}

void SimpleNewsOne::SetShown(bool shown) {
    // The panel is hidden by its alpha and not switched off, so it must also stop taking the
    // pointer, or it would block what lies under it unseen.
    panelGroup->alpha = shown ? 1.0f : 0.0f;
    panelGroup->blocksPointer = panelGroup->interactable = shown;
}

Routine SimpleNewsOne::FetchNews() {
    const HttpExchange exchange(Uncached(jsonUrl, MostFeedBytes));
    while (!exchange.Done()) co_await NextFrame();
    const std::optional<NewsDTO> news = ReadNews(exchange.Response());
    // Leaving here keeps the button hidden, as OnCreate left it.
    if (!news) co_return;

    newsButton->Owner().SetActive(true);
    bodyText->SetText(news->body);
    bodyText->fontSize = bodyText->minFontSize = 36.0f;
    bodyText->color = Colors::White;
    bodyText->GetBox().SetHeight(fallbackHeight);
    // A feed without a preview shows its main picture on the button as well.
    const std::string preview = IsBlank(news->preview) ? news->image : news->preview;
    co_await FetchPicture(preview, buttonImage);
    co_await FetchPicture(news->image, bodyPic);
}

// The address is taken by value, so the coroutine keeps its own copy over the frames that it
// waits. Each early return leaves the image as it was, and the caller goes on to the next picture.
Routine SimpleNewsOne::FetchPicture(std::string address, Ref<ui::Image> image) {
    if (!image || !WebAddress::Parse(Trim(address))) co_return;
    const HttpExchange exchange(Uncached(address, MostPictureBytes));
    while (!exchange.Done()) co_await NextFrame();
    if (exchange.Response().result != HttpResult::Success) co_return;

    const std::string& bytes = exchange.Response().body;
    const TexturePtr picture =
        Texture::Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    if (!picture) co_return;
    picture->mipmaps = false;
    image->SetTexture(picture);
    image->keepAspect = false;
    image->color = Colors::White;
    image->Owner().SetActive(true);
}

}  // namespace Tarmavion
