/*
 * Builds the help popup from the pages the current game supplies through its shell behavior. The
 * pages are stacked in one place, and the page display shows them in turn. A message from another
 * button can open it at the second page.
 */
#include "shell/settings/WGHowToPlayPopup.h"

#include "shell/ShellBehavior.h"
#include "ui/buttons/ActionButtons.h"
#include "ui/displays/WidgetPageDisplay.h"
#include "ui/look/Look.h"

using namespace engine;

namespace {

constexpr Vec2 kPictureSize{720, 460};

} // namespace

void WGHowToPlayPopup::build() {
    Node& panel = *look::popup(node(), {.title = "how_to_play_upper", .onClose = [this] { CloseWindow(); }}).panel;
    Node& book = look::box(panel, "Pages", look::sized(760, 760));
    std::vector<Ref<Node>> pages;
    for (const HelpPage& help : ShellBehavior::current().HowToPlayPages()) {
        Node& page = look::box(book, "Page", look::at(0, 0, {760, 760}));
        // The frame is 740 by 480, ten units wider than the picture on each side. Its offset, -460
        // / 2 - 10 = -240, is half its height.
        Image& frame = look::plate(page, look::top(0, -kPictureSize.y / 2 - 10, kPictureSize + Vec2(20)),
                                   look::theme().well(), 30);
        Node& picture = look::box(frame.node(), "Picture", look::sized(kPictureSize.x, kPictureSize.y));
        if (help.picture)
            help.picture(picture);
        // A page with a key gets localized text; one without shows its own text as it stands.
        look::Text words = help.key.empty() ? look::literal(help.text) : look::Text(help.key);
        look::body(page, look::bottom(0, 130, {720, 250}), words, 44);
        pages.emplace_back(page);
    }
    // A single page gets no dots, so pageDisplay stays null and OpenToPageIndex does nothing.
    if (pages.size() > 1)
        pageDisplay = look::pageDots(panel, look::sized(720), pages);
    look::mainButton(panel, {}, "got_it_upper", [this] { CloseWindow(); }).node().name = "GotIt";
    onMessage(WGConnectionlessPopupButton::kOpenToSecondPage, [this] { OpenToPageIndex(1); });
}

void WGHowToPlayPopup::OpenToPageIndex(int index) {
    if (pageDisplay)
        pageDisplay->SetPage(index);
}

void WGHowToPlayPopup::CloseWindow() {
    WGWindow::CloseWindow(node());
}
