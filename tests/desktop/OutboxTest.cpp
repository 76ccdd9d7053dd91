/*
 * Checks the list of pending notifications: taking out what is due, writing and reading it back,
 * refusing damaged text, and escaping titles for the desktop's markup.
 */
#include "desktop/notifications/DesktopNotifications.h"

#include <gtest/gtest.h>

namespace {

TEST(Outbox, TakesWhatIsDueAndKeepsARepeatingOneForItsNextTime) {
    Outbox outbox;
    outbox.pending = {{.type = 2, .title = "once", .due = 100},
                      {.type = 16, .title = "daily", .due = 50, .interval = 86400},
                      {.type = 7, .title = "later", .due = 500}};
    // At time 200 the entries due at 100 and 50 are taken, in list order and not by time.
    const std::vector<OutboxEntry> due = outbox.takeDue(200);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].title, "once");
    EXPECT_EQ(due[1].title, "daily");
    ASSERT_EQ(outbox.pending.size(), 2u);
    EXPECT_EQ(outbox.pending[0].title, "daily");
    // The next time counts from the entry's own due time, 50 + 86400 = 86450, not from 200, so
    // late handling does not shift it.
    EXPECT_EQ(outbox.pending[0].due, 50 + 86400);

    const std::optional<Outbox> back = readOutbox(writeOutbox(outbox));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pending.size(), 2u);
    EXPECT_EQ(back->pending[0].interval, 86400);
}

TEST(Outbox, RefusesADamagedFile) {
    for (const char* text : {"", "[]", R"({"pending": 3})", R"({"pending": [{"title": "no type or time"}]})"})
        EXPECT_FALSE(readOutbox(text)) << text;
    // An object without a pending list is valid.
    EXPECT_TRUE(readOutbox("{}"));
}

TEST(Outbox, EscapesTextForTheDesktop) {
    EXPECT_EQ(escapeNotificationText(R"(<b>Tom & "Jerry's"</b>)"),
              "&lt;b&gt;Tom &amp; &quot;Jerry&apos;s&quot;&lt;/b&gt;");
}

} // namespace
