#include "desktop/support/FaqPage.h"

#include "core/text/Localization.h"
#include "desktop/social/StandInDialog.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "engine/widgets/ScrollView.h"
#include "ui/look/Look.h"

void showFaqPage() {
    // The page in the player's language where there is one, else in English.
    const Localization* texts = Localization::instance();
    const std::string own = "data/support_faq_" + (texts ? texts->currentLanguage() : std::string());
    const std::string page =
        engine::resources::text(engine::resources::exists(own) ? own : "data/support_faq").value_or("");
    standin::open(
        [page](engine::Node& column) {
            look::heading(column, look::sized(840, 90), "desktop_help_title", 60);
            look::body(column, look::sized(840, 60), "desktop_help_note", 32);
            engine::ScrollView& list = look::scrollList(column, look::sized(840, 920), 18);
            // A question in ink over its answer in the lighter ink, read from the left, each as tall as its text.
            for (const std::string& line : engine::split(page, '\n', engine::EmptyParts::Drop)) {
                const bool question = line.ends_with('?');
                engine::Label& text =
                    look::body(*list.content, look::sized(800), look::literal(line), question ? 40 : 34);
                text.alignment = engine::anchor::kLeft;
                if (!question)
                    text.color = look::theme().mutedInk();
            }
            look::secondaryButton(column, look::sized(560, 110), "desktop_close", [] { standin::close(); });
        },
        1340);
}
