#include "desktop/support/FaqPage.h"

#include "desktop/social/StandInDialog.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "engine/widgets/ScrollView.h"
#include "ui/look/Look.h"

void showFaqPage() {
    const std::string page = engine::resources::text("data/support_faq").value_or("");
    standin::open(
        [page](engine::Node& column) {
            look::heading(column, look::sized(840, 90), look::literal("Help and FAQ"), 60);
            look::body(column, look::sized(840, 60), look::literal("Test help desk: no message leaves this machine."),
                       32);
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
            look::secondaryButton(column, look::sized(560, 110), look::literal("Close"), [] { standin::close(); });
        },
        1340);
}
