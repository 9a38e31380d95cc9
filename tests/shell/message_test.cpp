#include <gtest/gtest.h>
#include <string>

#include "shell/gamemanager.h"
#include "shell/message.h"
#include "shell/seams.h"

namespace {

// A game that keeps failing the same way (a file missing at every start) must not keep
// every text it ever showed: only the latest are kept, oldest first.
TEST(Message, KeepsOnlyTheLatestTexts) {
    Seams::clearMessages();
    GameManager::requestClose(); // the texts go to stderr instead of a box waiting for a click
    testing::internal::CaptureStderr();
    const int shown = static_cast<int>(Message::KEPT) + 5;
    for (int i = 0; i < shown; ++i) {
        Message::show("message %d", i);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    Seams::clearCloseRequest();

    ASSERT_EQ(Seams::messagesShown().size(), Message::KEPT);
    EXPECT_EQ(Seams::messagesShown().front(), "message 5");
    EXPECT_EQ(Seams::messagesShown().back(), "message " + std::to_string(shown - 1));
    EXPECT_NE(said.find("message 0\n"), std::string::npos);
    Seams::clearMessages();
}

} // namespace
