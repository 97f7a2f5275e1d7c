/*
 * Checks how a crash report is sent, from the bytes of the HTTP request to the dialogs around it.
 * The first tests build the multipart body directly and compare it with a stored fixture or count
 * its parts. The fixture class then replaces the platform's choice and message boxes with handlers
 * that record what was shown and return planned answers, so ShowCrashDialog runs without a user.
 * Sending is tried against a loopback server and against a port where nothing listens. The
 * handlers and the submission settings outlive a single test and must be reset after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LoopbackHttpServer.h"
#include "TempFolder.h"
#include "engine/app/CrashReportSubmission.h"
#include "engine/app/CrashWindow.h"
#include "engine/app/LumoAppBase.h"
#include "platform/Desktop.h"

namespace {

using Lumo::CrashReportForm;

// Read in binary so that the CR LF pairs of the request stay as they are. A file that cannot be
// opened gives an empty string, which then fails the comparison.
std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(LUMO_FIXTURE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The search resumes one character after the last hit, so overlapping matches count too: "aa"
// occurs twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(CrashSubmissionTest, TheRequestMatchesItsHandWrittenForm) {
  CrashReportForm form;
  form.extraFields = {{"zone", "eu-west"}, {"build", "1.0.7"}};
  form.product = "Zentaria Mahjong";
  form.version = "1.0";
  form.userText = "It froze after the shuffle.";
  form.errorTitle = "Exception at 0001:00012345";
  form.errorText =
      "Exception: Access Violation (code 0xc0000005) at address 00005555DEADBEEF in thread 1F\r\n"
      "Module: zentaria\r\n";
  // The attachment ends in CR LF of its own, which must stay in the body beside the line end that
  // closes the part.
  form.attach = true;
  form.attachment = "demo bytes\r\n";
  EXPECT_EQ(Lumo::CrashReportRequest("reports.example:8080", Lumo::CrashReportBody(form)),
            Fixture("crash-report-request.txt"));
}

TEST(CrashSubmissionTest, WithoutExtrasOrAttachmentTheBodyHasFiveParts) {
  const std::string body = Lumo::CrashReportBody(CrashReportForm{});
  EXPECT_EQ(Count(body, "Content-Disposition: form-data; name="), 5u);
  // One boundary opens each of the five parts and a sixth closes the body; the closing one is
  // marked by the two dashes after it.
  EXPECT_EQ(Count(body, "-----------------------------7d3e1f30eec"), 6u);
  EXPECT_TRUE(body.ends_with("\r\n-----------------------------7d3e1f30eec--\r\n"));
}

// The crash window's boxes answered by the test: the choice box with the next planned answer,
// message boxes with Retry and then Cancel.
class CrashWindowTest : public ::testing::Test {
 protected:
  // One box as it was shown; message boxes leave the buttons empty.
  struct Box {
    std::string text;
    std::string caption;
    std::vector<std::string> buttons;
  };

  void SetUp() override {
    Platform::SetChoiceBoxHandler(
        [this](const std::string& text, const std::string& caption, const std::vector<std::string>& buttons) {
          choices_.push_back({text, caption, buttons});
          return choiceAnswer_;
        });
    Platform::SetMessageBoxHandler([this](const std::string& text, const std::string& caption, unsigned) {
      messages_.push_back({text, caption, {}});
      // The box is stored before the size is tested, so the first one sees a size of 1 and gets
      // Retry, and later ones get Cancel. Answering Retry without end would keep a failing send
      // going forever.
      return messages_.size() == 1 ? Platform::kIdRetry : Platform::kIdCancel;
    });
  }
  void TearDown() override {
    // The handlers hold this fixture's pointer and must be gone before it is destroyed.
    Platform::SetChoiceBoxHandler(nullptr);
    Platform::SetMessageBoxHandler(nullptr);
    // A server host left here would add the "Send Report" button in the next test.
    Lumo::CrashSubmission() = {};
  }

  // The index of the button to press; -1 presses none.
  int choiceAnswer_ = -1;
  std::vector<Box> choices_;
  std::vector<Box> messages_;
};

TEST_F(CrashWindowTest, WithoutAServerOnlyCloseNowIsOffered) {
  Lumo::ShowCrashDialog("Exception at 0001:00000010", "Exception: Breakpoint\r\nModule: game\r\n", {}, nullptr);
  Lumo::CrashSubmission().reportServerHost = "reports.example";
  Lumo::ShowCrashDialog("title", "report", {}, nullptr);  // a server, but no application to send for

  ASSERT_EQ(choices_.size(), 2u);
  for (const Box& box : choices_) {
    EXPECT_EQ(box.caption, "Fatal Error!");
    EXPECT_EQ(box.buttons, std::vector<std::string>{"Close Now"});
  }
  // The report's CR LF ends are turned into plain line feeds for the box.
  EXPECT_EQ(choices_[0].text, "An unexpected error has occured!\n\nException: Breakpoint\nModule: game\n");
}

TEST_F(CrashWindowTest, ALargeReportIsCutToWhatFitsOnAScreen) {
  // A line of 101 characters is one too long and becomes 97 characters and "...", 100 in all,
  // while the line of exactly 100 stays whole.
  std::string report = std::string(101, 'x') + "\r\n" + std::string(100, 'y') + "\r\n";
  for (int line = 3; line <= 60; ++line) report += "line " + std::to_string(line) + "\r\n";
  Lumo::ShowCrashDialog("title", report, {}, nullptr);
  ASSERT_EQ(choices_.size(), 1u);
  const std::string expected =
      "An unexpected error has occured!\n\n" + std::string(97, 'x') + "...\n" + std::string(100, 'y') + "\n";
  const std::string& text = choices_[0].text;
  EXPECT_TRUE(text.starts_with(expected)) << text;
  EXPECT_TRUE(text.ends_with("\nline 40\n...")) << text;
}

TEST_F(CrashWindowTest, SendReportPostsTheReportWithTheRecordedDemo) {
  TempFolder folder;
  // The length is given because the bytes hold a zero, at which a plain C string would end; the
  // attachment must arrive with all five.
  folder.Write("crash.dmo", std::string("DMO\0\x01", 5));
  LoopbackHttpServer server({{{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}, false}});
  Lumo::LumoAppBase app;
  app.productName = "Zentaria";
  Lumo::CrashSubmission().reportServerHost = server.Address();
  choiceAnswer_ = 0;

  Lumo::ShowCrashDialog("Exception at 0001:00000010", "the report\r\n", {folder / "crash.dmo", true}, &app);

  ASSERT_EQ(choices_.size(), 1u);
  EXPECT_EQ(choices_[0].buttons, (std::vector<std::string>{"Send Report", "Close Now"}));
  // A message box would mean that the connection had failed.
  EXPECT_TRUE(messages_.empty());
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& request = requests[0];
  EXPECT_TRUE(request.starts_with("POST /vortan_error.php HTTP/1.1\r\n")) << request;
  EXPECT_NE(request.find("\r\nHost: " + server.Address() + "\r\n"), std::string::npos);
  EXPECT_NE(request.find("name=\"prod\"\r\n\r\nZentaria\r\n"), std::string::npos);
  EXPECT_NE(request.find("name=\"errortitle\"\r\n\r\nException at 0001:00000010\r\n"), std::string::npos);
  // The first CR LF belongs to the report, the second ends the form part.
  EXPECT_NE(request.find("name=\"errortext\"\r\n\r\nthe report\r\n\r\n"), std::string::npos);
  EXPECT_NE(request.find("application/octet-stream\r\n\r\n" + std::string("DMO\0\x01", 5) + "\r\n"), std::string::npos);
}

TEST_F(CrashWindowTest, AFailedConnectionOffersRetry) {
  Lumo::LumoAppBase app;
  // Nothing listens on this port, so the connection fails without any outside network.
  Lumo::CrashSubmission().reportServerHost = "127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort());
  choiceAnswer_ = 0;

  Lumo::ShowCrashDialog("title", "report", {}, &app);

  ASSERT_EQ(messages_.size(), 2u) << "Retry sends again and fails again; Cancel gives up";
  for (const Box& box : messages_) {
    EXPECT_EQ(box.text, "Failed to connect to server.");
    EXPECT_EQ(box.caption, "Connection Failed");
  }
}

}  // namespace
