#include "desktop/share/DesktopShareSheet.h"

#include "desktop/social/StandInDialog.h"
#include "engine/host/System.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "ui/look/Look.h"
#include "ui/look/Screens.h"

DesktopShareSheet::DesktopShareSheet() {
    standin::install();
}

void DesktopShareSheet::shareContent(const std::string& text, const std::string& url, const std::string& /*subject*/,
                                     const std::string& /*emailBody*/, const std::string& imgPath) {
    const std::optional<std::string> png = engine::readFile(imgPath);
    const engine::Sprite picture = png ? engine::Sprite::decode(*png) : engine::Sprite();
    const std::string shown = engine::unescapeUrl(url);
    standin::open(
        [this, text, url, shown, picture](engine::Node& column) {
            look::heading(column, look::sized(840, 80), look::literal(kTitle), 44);
            if (picture)
                look::picture(column, look::sized(380, 380), picture);
            look::body(column, look::sized(800, 90), look::literal(text), 40);
            look::body(column, look::sized(800, 110), look::literal(shown), 30);
            look::mainButton(column, look::sized(560, 120), look::literal(kCopy), [this, url] {
                copyToClipboard(url, "link");
                look::toast(look::literal("Link copied"), 2);
            });
            look::secondaryButton(column, look::sized(560, 110), look::literal(kClose), [] { standin::close(); });
        },
        picture ? 1120 : 720);
}

void DesktopShareSheet::copyToClipboard(const std::string& text, const std::string& /*label*/) {
    engine::system::setClipboard(text);
}
