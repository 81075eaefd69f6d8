// The shell's policy over a stand-in back end that records what it is told: the bridge's gate and bounds, where the
// window may go, how it recovers from a crashed or silent web process, and the download and file-choice flows.
#include "shell.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace zorvane;
using namespace std::chrono_literals;

namespace {

// What the policy told the back end to do, in order.
struct BackEndLog {
    // Holds page loads from both load and loadHtml, so a single list shows the order in which the
    // game and the stopped page came up.
    std::vector<std::string> loaded;  // addresses, the stopped page's included
    // Page events are observed here: tests search the script text for the event's name and the
    // words it carries.
    std::vector<std::string> scripts;
    std::vector<std::string> downloads;
    std::vector<std::string> opened;  // handed to the system
    std::vector<std::chrono::seconds> timersStarted;
    // Counts the calls as they come, whether or not a timer was running, so a test may have to
    // compare it with an earlier reading.
    int timersStopped = 0;
    int processesEnded = 0;
    std::vector<Look> looks;  // the native parts' variant, each time it is set
    std::string stoppedPageHtml;
    // Starts as an empty lambda and not an empty std::function, because run calls it unchecked and
    // an empty one would throw std::bad_function_call.
    std::function<void()> whileRunning = [] {};  // the event loop's turn
};

// Stands in for a real window and web view. It writes each order that matters here into a log the
// test owns, since the shell takes the back end itself by unique_ptr and the test keeps no handle
// to it. Nothing happens by itself: a test plays the web view's part by calling the shell's own
// methods.
class FakeBackEnd final : public ShellBackEnd {
public:
    // The log is taken by reference and has to outlive the back end. The download folder is only a
    // path here and need not exist yet.
    FakeBackEnd(BackEndLog& log, fs::path downloads) : log_(log), downloads_(std::move(downloads)) {}

    // Reports success without making anything, so the shell counts as built and its policy can be
    // driven directly.
    Result<void> build(const HostConfig&, Shell&) override { return {}; }
    // Returns as soon as the hook is done, so whatever the hook sees is the state while the
    // shell's run is still under way.
    int run() override {
        log_.whileRunning();
        return 0;
    }
    void showMessage(const std::string&, const std::string&, const HostTexts&) override {}
    fs::path webStorageFolder() const override { return {}; }
    Result<void> announce(const Announcement&) override { return {}; }
    void load(const std::string& uri) override { log_.loaded.push_back(uri); }
    // Adds to the same list as load, then keeps the page's markup so that a test can look for the
    // reload address in it.
    void loadHtml(const std::string& html, const std::string& uri) override {
        log_.loaded.push_back(uri);
        log_.stoppedPageHtml = html;
    }
    void runScript(const std::string& script) override { log_.scripts.push_back(script); }
    // Ending the process is only counted. The report that follows in a real run has to be made by
    // the test through webProcessEnded.
    void endWebProcess() override { ++log_.processesEnded; }
    void download(const std::string& uri) override { log_.downloads.push_back(uri); }
    void openExternally(const std::string& uri) override { log_.opened.push_back(uri); }
    fs::path downloadFolder() const override { return downloads_; }
    // No time passes: the delay is noted, and a test that wants the timer to fire calls timedOut
    // itself.
    void startTimer(std::chrono::seconds delay) override { log_.timersStarted.push_back(delay); }
    void stopTimer() override { ++log_.timersStopped; }
    void drawNativePartsIn(Look look) override { log_.looks.push_back(look); }
    // A fixed answer, so a test can tell that the shell passes on the back end's look.
    std::optional<Look> desktopLook() const override { return Look::light; }

private:
    BackEndLog& log_;
    fs::path downloads_;
};

// Gives each test a built shell over a recording back end and a scratch folder of its own. Most
// tests call one of the shell's entry points, then read log_ to see what it ordered.
class ShellPolicy : public ::testing::Test {
protected:
    void SetUp() override {
        // scratchFolder clears the path but does not make it, hence the next line. The Downloads
        // folder inside is left unmade on purpose of the download test, which gets a reserved file
        // there all the same.
        folder_ = scratchFolder("shell");
        fs::create_directories(folder_);
        shell_ = std::make_unique<Shell>(std::make_unique<FakeBackEnd>(log_, folder_ / "Downloads"));
        // A fatal failure in SetUp keeps the test's body from running on a shell that was not
        // built.
        ASSERT_TRUE(shell_->build(config_).ok());
    }
    void TearDown() override { fs::remove_all(folder_); }

    HostConfig config_ = buildHostConfig();
    // Declared before shell_ and so destroyed after it: the back end inside the shell refers to
    // this log until its end.
    BackEndLog log_;
    fs::path folder_;
    std::unique_ptr<Shell> shell_;
};

// Tests look for parts of a message or script with this, so wording around the part may change
// without breaking them.
bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A call as the back end hands it over: from `caller`, a string message unless `message` is none.
struct CallCase {
    const char* name;
    const char* caller;
    std::optional<std::string> message;
    std::optional<double> length;  // as JavaScript counts it; the message's own size when none
    bool isRead;                   // whether its text is converted at all
    const char* refusal;           // words of the error the page hears, or null when the command runs
};

}  // namespace

// Each row is one call sent through pageCalled, and the test checks that exactly one reply came,
// whether the text was converted, and whether the command ran. The caller and the stated length
// are judged before conversion; the byte size, the JSON and the nesting can be judged only after
// it, which is why those rows are refused with isRead true.
TEST_F(ShellPolicy, OnlyThePageCallsTheHostAndEachCallIsBoundedBeforeItIsRead) {
    // The brackets balance, so the text is valid JSON and its depth is the one thing that can get
    // it refused.
    const std::string deep = std::string(kMaxCallDepth + 1, '[') + std::string(kMaxCallDepth + 1, ']');
    const CallCase cases[] = {
        {"the page", "zorvane://app/index.html", R"({"command":"greet","args":{"name":"Ada"}})", {}, true, nullptr},
        {"the page, args left out", "zorvane://app/", R"({"command":"greet"})", {}, true, nullptr},
        {"another site", "https://example.com/", R"({"command":"greet"})", {}, false,
         "refused: the caller is not the game's page"},
        {"a look-alike host", "zorvane://app.example/", R"({"command":"greet"})", {}, false, "not the game's page"},
        {"the stopped page", "about:blank", R"({"command":"greet"})", {}, false, "not the game's page"},
        {"a view with no address", nullptr, R"({"command":"greet"})", {}, false, "not the game's page"},
        {"not a string", "zorvane://app/index.html", std::nullopt, {}, false, "malformed call"},
        {"not JSON", "zorvane://app/index.html", "greet", {}, true, "malformed call"},
        {"no command", "zorvane://app/index.html", R"({"args":{}})", {}, true, "malformed call"},
        {"longer than the bound in UTF-16 units", "zorvane://app/index.html", "{}", kMaxCallBytes + 1.0, false,
         "larger than"},
        {"larger than the bound in bytes", "zorvane://app/index.html",
         R"({"command":"greet","args":")" + std::string(kMaxCallBytes, 'a') + "\"}", 30.0, true, "larger than"},
        {"nested too deep", "zorvane://app/index.html", R"({"command":"greet","args":)" + deep + "}", {}, true,
         "nests deeper"},
    };
    // The handler is set again in each round because it writes to that round's own list, which is
    // gone when the round ends.
    for (const auto& [name, caller, message, length, isRead, refusal] : cases) {
        std::vector<std::string> ran;
        shell_->setCommandHandler([&ran](std::string_view command, const nlohmann::json& args, CommandReply reply) {
            ran.push_back(std::string(command) + " " + args.dump());
            reply(nlohmann::json("answered"));
        });
        bool wasRead = false;
        PageCall call;
        call.callerUri = caller;
        if (message) {
            // The stated length and the real size can disagree. The row with "{}" claims
            // kMaxCallBytes + 1 and is refused unread, while the row claiming 30 passes this first
            // bound and is caught by its real size once read.
            call.textLength = length ? *length : static_cast<double>(message->size());
            // Conversion is a callback, so the flag records whether the shell asked for the text
            // at all. A message that is not a string leaves the callback unset.
            call.text = [&wasRead, &message] {
                wasRead = true;
                return *message;
            };
        }
        // A list and not a single slot, so that a second reply to the same call would show up as a
        // wrong count.
        std::vector<Result<nlohmann::json>> replies;
        shell_->pageCalled(call, [&replies](Result<nlohmann::json> reply) { replies.push_back(std::move(reply)); });

        ASSERT_EQ(replies.size(), 1u) << name;
        EXPECT_EQ(wasRead, isRead) << name;
        if (refusal == nullptr) {
            ASSERT_TRUE(replies.front().ok()) << name << ": " << replies.front().error().message;
            // The handler's own answer has to reach the page unchanged.
            EXPECT_EQ(*replies.front(), "answered") << name;
            EXPECT_EQ(ran.size(), 1u) << name;
            EXPECT_TRUE(holds(ran.front(), "greet")) << name;
            continue;
        }
        ASSERT_FALSE(replies.front().ok()) << name;
        EXPECT_TRUE(holds(replies.front().error().message, refusal)) << name << ": " << replies.front().error().message;
        // A refusal has to come before the command, not after its effects: the handler must not
        // have been reached.
        EXPECT_TRUE(ran.empty()) << name;
    }
}

// The call itself is well formed and comes from the page, but no handler was set. The page still
// has to hear an error, as a call left without a reply would keep it waiting.
TEST_F(ShellPolicy, ACallWithNoCommandsToTakeItIsNotFound) {
    PageCall call;
    call.callerUri = "zorvane://app/index.html";
    const std::string message = R"({"command":"greet"})";
    call.textLength = static_cast<double>(message.size());
    call.text = [&message] { return message; };
    std::optional<Result<nlohmann::json>> reply;
    shell_->pageCalled(call, [&reply](Result<nlohmann::json> given) { reply = std::move(given); });
    ASSERT_TRUE(reply && !reply->ok());
    EXPECT_EQ(reply->error().message, "command greet not found");
}

namespace {

// One request and its three outcomes: whether the view may go there, and what was saved or handed
// to the system instead. A row with false and two nulls is dropped without a trace.
struct NavigationCase {
    const char* uri;
    bool isNavigation;
    bool isUserGesture;
    bool allowed;
    const char* downloaded;  // the address saved, or null
    const char* opened;      // the address handed to the system, or null
};

}  // namespace

// Being refused as a navigation does not mean being ignored. A followed data: link becomes a
// download, and followed http, https, mailto and tel links go to the system, also when they ask
// for a new window in the http case. Without a user gesture neither happens, so a script cannot
// start them alone. Schemes match in either letter case, yet the address is passed on as it was
// written.
TEST_F(ShellPolicy, TheWindowNeverLeavesTheGamesPage) {
    const char* data = "data:application/json,%7B%7D#replay.json";
    const NavigationCase cases[] = {
        {"zorvane://app/index.html", true, false, true, nullptr, nullptr},
        {"zorvane://app", true, true, true, nullptr, nullptr},
        {"zorvane://app/index.html", false, true, false, nullptr, nullptr},  // a new window, even for the page
        {"zorvane://other/index.html", true, true, false, nullptr, nullptr},
        {"about:blank", true, false, false, nullptr, nullptr},  // the stopped page's address, while it is not shown
        {data, true, true, false, data, nullptr},
        {"DATA:text/plain,x", true, true, false, "DATA:text/plain,x", nullptr},
        {data, true, false, false, nullptr, nullptr},
        {data, false, true, false, nullptr, nullptr},
        {"https://example.com/", true, true, false, nullptr, "https://example.com/"},
        {"HTTP://example.com/", false, true, false, nullptr, "HTTP://example.com/"},
        {"mailto:someone@example.com", true, true, false, nullptr, "mailto:someone@example.com"},
        {"tel:+441234", true, true, false, nullptr, "tel:+441234"},
        {"https://example.com/", true, false, false, nullptr, nullptr},
        {"file:///etc/passwd", true, true, false, nullptr, nullptr},
        {"javascript:alert(1)", true, true, false, nullptr, nullptr},
        {"no scheme at all", true, true, false, nullptr, nullptr},
    };
    for (const auto& [uri, isNavigation, isUserGesture, allowed, downloaded, opened] : cases) {
        // allowsNavigation orders downloads and external openings as a side effect, and the log is
        // shared by the rows, so each row starts from empty lists.
        log_.downloads.clear();
        log_.opened.clear();
        const std::string label = std::string(uri) + (isNavigation ? "" : " (new window)") + (isUserGesture ? " (followed)" : "");
        EXPECT_EQ(shell_->allowsNavigation({uri, isNavigation, isUserGesture}), allowed) << label;
        EXPECT_EQ(log_.downloads, downloaded ? std::vector<std::string>{downloaded} : std::vector<std::string>{}) << label;
        EXPECT_EQ(log_.opened, opened ? std::vector<std::string>{opened} : std::vector<std::string>{}) << label;
    }
}

// The opening load counts as one and each crash up to the limit adds another, giving 1 +
// kMaxReloads loads of the same address. The next crash must load the stopped page instead, or a
// game that crashes on start would reload forever.
TEST_F(ShellPolicy, ACrashReloadsTheGameUntilItHasCrashedTooOftenThenShowsTheStoppedPage) {
    shell_->windowOpened();
    EXPECT_EQ(log_.loaded, std::vector<std::string>{config_.entryUri()});
    for (std::size_t crash = 0; crash < CrashReloadLimiter::kMaxReloads; ++crash) shell_->webProcessEnded(2);
    EXPECT_EQ(log_.loaded, std::vector<std::string>(1 + CrashReloadLimiter::kMaxReloads, config_.entryUri()));
    // Checked before the crash that goes over the limit, to pin down that the limit itself is
    // still within bounds.
    EXPECT_TRUE(log_.stoppedPageHtml.empty());

    shell_->webProcessEnded(2);
    EXPECT_EQ(log_.loaded.back(), kStoppedPageUri);
    EXPECT_TRUE(holds(log_.stoppedPageHtml, config_.entryUri())) << "its Reload button goes back to the game";
    // Only now may the window go to the stopped page's address, and only until it is back on the game.
    EXPECT_TRUE(shell_->allowsNavigation({kStoppedPageUri, true, false}));
    // Asking is not neutral: allowing this address ends the stopped page's exception, so the
    // question asked just before gets the opposite answer just after. The order of these three
    // calls matters.
    EXPECT_TRUE(shell_->allowsNavigation({config_.entryUri(), true, true}));
    EXPECT_FALSE(shell_->allowsNavigation({kStoppedPageUri, true, false}));
}

// Follows the wait on a silent process through its two ends: an answer stops the timer, and a
// timeout ends the process. Each later silence has to start a timer of its own, so the count goes
// 1, 2, 3.
TEST_F(ShellPolicy, AWebProcessThatStaysSilentIsEndedAndOneThatAnswersAgainIsLeft) {
    shell_->responsivenessChanged(false);
    shell_->responsivenessChanged(false);  // still silent: the wait is not started over
    EXPECT_EQ(log_.timersStarted, std::vector<std::chrono::seconds>{kHungPageTimeout});
    shell_->responsivenessChanged(true);
    EXPECT_EQ(log_.timersStopped, 1);

    shell_->responsivenessChanged(false);
    EXPECT_EQ(log_.timersStarted.size(), 2u);
    shell_->timedOut();
    EXPECT_EQ(log_.processesEnded, 1);
    // Its end is reported as any crash's: the game reloads, and a new silence is waited on afresh.
    shell_->webProcessEnded(1);
    EXPECT_EQ(log_.loaded, std::vector<std::string>{config_.entryUri()});
    shell_->responsivenessChanged(false);
    EXPECT_EQ(log_.timersStarted.size(), 3u);
}

// A timer left running past a crash or a closed window would end a process that was not the silent
// one. Both causes go through the same shell in turn, so each round measures from the counts it
// began with.
TEST_F(ShellPolicy, ACrashOrAClosedWindowStopsTheWaitOnASilentProcess) {
    for (const bool closes : {false, true}) {
        // Read afresh because the first round leaves two stops behind: one from the crash and one
        // from the answer that closes the round. The second round thus starts at 2 and expects 3.
        const int stopped = log_.timersStopped;
        const std::size_t started = log_.timersStarted.size();
        shell_->responsivenessChanged(false);
        if (closes) {
            shell_->windowClosed();
        } else {
            shell_->webProcessEnded(1);
        }
        EXPECT_EQ(log_.timersStopped, stopped + 1) << (closes ? "closed" : "crashed");
        shell_->responsivenessChanged(false);
        // Two starts in the round: the first silence and the one after the stop. If the shell
        // still believed it was waiting, the second silence would be passed over and the count
        // would be one short.
        EXPECT_EQ(log_.timersStarted.size(), started + 2) << (closes ? "closed" : "crashed");
        // Brings the shell back to a process that answers, so that the next round's silence is a
        // change again.
        shell_->responsivenessChanged(true);
    }
    // Neither way of stopping the wait may go on to end the process.
    EXPECT_EQ(log_.processesEnded, 0);
}

// The name is taken from the address's fragment, percent-decoded, and beats the suggested one. The
// suggestion serves when there is no fragment.
TEST_F(ShellPolicy, ADownloadLandsUnderThePagesNameWithoutReplacingAFile) {
    const auto first = shell_->downloadDestination("data:application/json,%7B%7D#zorvane%20replay.json", "ignored");
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(*first, folder_ / "Downloads" / "zorvane replay.json");
    EXPECT_TRUE(fs::exists(*first)) << "reserved at once";
    // Nothing was written by a download yet; the reserved file alone makes the name taken, so the
    // number goes in before the extension.
    const auto second = shell_->downloadDestination("data:application/json,%7B%7D#zorvane%20replay.json", nullptr);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(*second, folder_ / "Downloads" / "zorvane replay (1).json");
    // The suggested name is not a path: its "../" is dropped, and the file stays inside the
    // download folder.
    const auto suggested = shell_->downloadDestination("data:text/plain,x", "../named.txt");
    ASSERT_TRUE(suggested.ok());
    EXPECT_EQ(*suggested, folder_ / "Downloads" / "named.txt");
    EXPECT_TRUE(log_.scripts.empty());
}

TEST_F(ShellPolicy, ADownloadThatCannotLandTellsThePageWhyOnce) {
    // A regular file where a parent folder is needed makes creating the folder fail for any user,
    // root included, which permission bits would not.
    std::ofstream(folder_ / "not-a-folder") << "x";
    auto shell = Shell(std::make_unique<FakeBackEnd>(log_, folder_ / "not-a-folder" / "Downloads"));
    ASSERT_TRUE(shell.build(config_).ok());
    // The refusal is told to the page from within this call, so the page hears of it even before
    // the back end reacts.
    EXPECT_FALSE(shell.downloadDestination("data:text/plain,x#replay.json", nullptr).ok());
    ASSERT_EQ(log_.scripts.size(), 1u);
    EXPECT_TRUE(holds(log_.scripts.front(), "zorvane-download-failed"));
    EXPECT_TRUE(holds(log_.scripts.front(), "replay.json"));
    // The back end cancels it then, and its cancelled end is not told again.
    shell.downloadFailed({"data:text/plain,x#replay.json", std::nullopt, true, "cancelled"});
    EXPECT_EQ(log_.scripts.size(), 1u);
}

// The reserved file would otherwise stay behind as an empty download and push the next try to a
// numbered name.
TEST_F(ShellPolicy, AFailedDownloadFreesItsNameAndTellsThePageTheWebViewsWords) {
    const auto path = shell_->downloadDestination("data:text/plain,x#replay.json", nullptr);
    ASSERT_TRUE(path.ok());
    shell_->downloadFailed({"data:text/plain,x#replay.json", *path, false, "the disk is on fire"});
    EXPECT_FALSE(fs::exists(*path));
    ASSERT_EQ(log_.scripts.size(), 1u);
    EXPECT_TRUE(holds(log_.scripts.front(), "the disk is on fire"));
    EXPECT_TRUE(holds(log_.scripts.front(), "replay.json"));

    // No path was reserved and the web view gave no words, so there is nothing to remove and the
    // page gets a general reason.
    shell_->downloadFailed({"data:text/plain,x#other.json", std::nullopt, false, std::nullopt});
    ASSERT_EQ(log_.scripts.size(), 2u);
    EXPECT_TRUE(holds(log_.scripts.back(), "other.json"));
    EXPECT_TRUE(holds(log_.scripts.back(), "unknown error"));
}

// Two copies of the game must not write the same records, so the lock has to span the whole run
// and end with it.
TEST_F(ShellPolicy, TheStorageLockIsHeldUntilRunHasReturned) {
    const fs::path records = folder_ / "records";
    fs::create_directories(records);
    ASSERT_TRUE(shell_->lockStorage(records).ok());
    // A second shell in the same process is refused too, so the lock is not tied to the process as
    // a whole.
    const auto second = Shell(std::make_unique<FakeBackEnd>(log_, folder_)).lockStorage(records);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().kind, ErrorKind::lockHeld);
    std::optional<bool> heldWhileRunning;
    // Tries to take the lock in the middle of run. The optional stays empty if the hook is never
    // reached, and the comparison with true then fails instead of passing unnoticed.
    log_.whileRunning = [&heldWhileRunning, &records] { heldWhileRunning = !InstanceLock::acquire(records).ok(); };
    shell_->run();
    EXPECT_EQ(heldWhileRunning, true);
    EXPECT_TRUE(InstanceLock::acquire(records).ok()) << "let go once run has returned";
}

// Covers the three kinds of choice: a regular file passes, a folder is refused, and a choice
// without a local path is refused with words meant for the player.
TEST_F(ShellPolicy, OnlyARegularFileOnThisComputerReachesThePage) {
    std::ofstream(folder_ / "replay.json") << "{}";
    fs::create_directories(folder_ / "a folder");
    EXPECT_TRUE(shell_->checkChosen({"replay.json", folder_ / "replay.json"}).ok());
    EXPECT_FALSE(shell_->checkChosen({"a folder", folder_ / "a folder"}).ok());
    const auto remote = shell_->checkChosen({"far.json", std::nullopt});
    ASSERT_FALSE(remote.ok());
    EXPECT_TRUE(holds(remote.error().message, "not on this computer"));
    // checkChosen only returns the error; telling the page is this separate step, and it needs the
    // name again.
    shell_->openRefused("far.json", remote.error());
    ASSERT_EQ(log_.scripts.size(), 1u);
    EXPECT_TRUE(holds(log_.scripts.front(), "zorvane-open-refused"));
    EXPECT_TRUE(holds(log_.scripts.front(), "far.json"));
}

// The look travels both ways: the page's look goes to the back end, and the desktop's goes to the
// page as a script.
TEST_F(ShellPolicy, TheNativePartsFollowThePagesLookAndThePageHearsTheDesktopsPreference) {
    shell_->followPageLook(Look::light);
    shell_->followPageLook(Look::dark);
    EXPECT_EQ(log_.looks, (std::vector<Look>{Look::light, Look::dark}));
    EXPECT_EQ(shell_->desktopLook(), Look::light);
    shell_->desktopLookChanged(Look::light);
    // A desktop with no preference is still told to the page, as null, so that it can drop a look
    // it heard earlier.
    shell_->desktopLookChanged(std::nullopt);
    ASSERT_EQ(log_.scripts.size(), 2u);
    EXPECT_TRUE(holds(log_.scripts[0], R"("zorvane-desktop-look", { detail: {"look":"light"} })")) << log_.scripts[0];
    EXPECT_TRUE(holds(log_.scripts[1], R"({"look":null})")) << log_.scripts[1];
}
