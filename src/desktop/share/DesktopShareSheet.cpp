#include "desktop/share/DesktopShareSheet.h"

#include "core/text/Localization.h"
#include "desktop/social/StandInDialog.h"
#include "engine/host/System.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "ui/look/Look.h"
#include "ui/look/Screens.h"

void showShareSheet(const std::string& text, const std::string& url, const std::string& imagePath) {
    // An empty path or an unreadable file leaves the sprite empty, and the sheet then goes without
    // a picture.
    const std::optional<std::string> png = imagePath.empty() ? std::nullopt : engine::readFile(imagePath);
    const engine::Sprite picture = png ? engine::Sprite::decode(*png) : engine::Sprite();
    // Only the label gets the unescaped link; the button copies the url as given, so "%20" reads
    // as a space but stays "%20" on the clipboard.
    const std::string shown = engine::unescapeUrl(url);
    standin::open(
        [text, url, shown, picture](engine::Node& column) {
            look::heading(column, look::sized(840, 80),
                          look::literal(Localization::Localize("desktop_share_title", share_sheet::kTitle)), 44);
            // The 380 units of the picture are why the sheet's height below is 1120 with one and
            // 720 without.
            if (picture)
                look::picture(column, look::sized(380, 380), picture);
            look::body(column, look::sized(800, 90), look::literal(text), 40);
            look::body(column, look::sized(800, 110), look::literal(shown), 30);
            look::mainButton(column, look::sized(560, 120),
                             look::literal(Localization::Localize("desktop_copy_link", share_sheet::kCopy)), [url] {
                                 engine::system::setClipboard(url);
                                 look::toast("desktop_copied");
                             });
            look::secondaryButton(column, look::sized(560, 110),
                                  look::literal(Localization::Localize("desktop_close", share_sheet::kClose)),
                                  [] { standin::close(); });
        },
        picture ? 1120 : 720);
}
