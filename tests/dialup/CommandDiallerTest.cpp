/*
 * Runs real shell scripts as the dialler program and checks how their output, exit status and
 * lifetime become the outcome of a DialAttempt. A script is written into the temporary folder, its
 * path goes into the settings before the access layer is made, and the queue is pumped until the
 * attempt finishes or a status appears. What a script was given, and its process id, come back
 * through files in the same folder. The last test starts no process and checks the mapping of exit
 * statuses alone.
 */
#include <csignal>
#include <fstream>
#include <sys/stat.h>

#include "dialup/CommandDialLine.h"
#include "dialup/DialUpFixture.h"

namespace vnt::test {
namespace {

// The user's dialler setting over small scripts: they read the password from
// standard input, report what they were given, and succeed, fail or hang.
class CommandDiallerTest : public DialUpFixture {
protected:
    // Scripts run in real time while the queue's clock is moved by hand, so RunUntil has to sleep
    // 10 ms a step; its 400 steps then leave a script at least four seconds. With PAP on and no
    // first start, the subscriber's own account is sent, which is why a script sees mario and
    // segreto and not the fixed account.
    CommandDiallerTest() {
        realTime = true;
        settings.Profile().WriteInt("Preferences", "UsePAP", 1);
        settings.SetFirstStart(false);
    }
    // Returns the full path, ready to be the first word of a dial command. The file needs its
    // execute permission because it is run as a program of its own.
    std::string Script(const std::string& name, const std::string& body) {
        const std::filesystem::path path = dir.Write(name, "#!/bin/sh\n" + body);
        ::chmod(path.c_str(), 0700);
        return path.string();
    }
    // Services() builds a new access layer here because the old one has just been destroyed. An
    // attempt from an earlier call must therefore be gone, or at least no longer used, before this
    // is called again.
    std::unique_ptr<DialAttempt> Dial(const std::string& command) {
        dialUp.dialCommand = command;
        access.reset(); // the layer takes the settings when it is made
        auto attempt = std::make_unique<DialAttempt>(Services());
        attempt->Start();
        return attempt;
    }
    // The process id a script wrote, still alive or not.
    bool Alive(const std::string& pidFile) {
        // Signal 0 delivers nothing and only asks whether the process exists. A child that has
        // ended but has not been waited for still exists in this sense, so a false result also
        // means that it was collected. A file not yet written reads as empty text and counts as
        // not alive.
        const std::string text = dir.Read(pidFile);
        return !text.empty() && ::kill(std::stoi(text), 0) == 0;
    }
};

TEST_F(CommandDiallerTest, ASucceedingDiallerBringsTheLineUpWithThePasswordOnStandardInput) {
    const std::string out = dir.File("seen").string();
    // The fields are joined with bars so that one comparison covers number, user, entry, password
    // and arguments. The password comes from the read, not from the environment or the arguments.
    // The script reports only state 2 and then exits with 0, so the exit status alone brings the
    // line up.
    const std::string command =
        Script("ok.sh",
               "read secret\n"
               "printf '%s|%s|%s|%s|%s\\n' \"$VNT_DIAL_NUMBER\" \"$VNT_DIAL_USER\" \"$VNT_DIAL_ENTRY\" "
               "\"$secret\" \"$*\" > " +
                   out +
                   "\n"
                   "echo 'STATE 2'\nexit 0\n") +
        " call \"due parole\"";
    auto attempt = Dial(command);
    ASSERT_TRUE(RunUntil([&] { return attempt->Finished(); }));
    EXPECT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Connected);
    EXPECT_EQ(attempt->StatusText(), "Connesso");
    EXPECT_EQ(dir.Read("seen"), "02,40401000|mario|Varneta|segreto|call due parole\n");
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(CommandDiallerTest, TheDiallerGetsTheInitialisationStringOfTheEntrysModem) {
    dialUp.dialCommand =
        Script("init.sh", "printf '%s' \"$VNT_DIAL_INIT\" > " + dir.File("init").string() + "\nexit 0\n");
    // Done by hand instead of through Dial(), which would destroy the layer again and lose the
    // callback set on it below. Services() then reuses this same layer.
    access.reset();
    std::vector<std::string> asked;
    Access().SetInitStrings([&asked](const std::string& modem) {
        asked.push_back(modem);
        return "AT&F1 per " + modem;
    });
    DialAttempt attempt(Services());
    attempt.Start();
    ASSERT_TRUE(RunUntil([&] { return attempt.Finished(); }));
    EXPECT_EQ(attempt.GetOutcome(), DialAttempt::Outcome::Connected);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], dialUp.devices.front().deviceName);
    EXPECT_EQ(dir.Read("init"), "AT&F1 per " + asked[0]);
}

TEST_F(CommandDiallerTest, FailuresMapToTheLayersErrorTexts) {
    struct Case {
        const char* name;
        const char* body;
        const char* text;
    };
    // A reported error supplies the text itself: "ERROR 691" gives the access denied message.
    // Without such a line the exit status decides, also after a state was reported: STATE 2
    // followed by status 8 reads as no answer. Status 99 has no text of its own and ends as a
    // disconnected line.
    const Case cases[] = {
        {"reported-error", "echo 'ERROR 691'\nexit 1\n",
         "Accesso negato: nome utente o password non validi per il dominio."},
        {"pppd-modem-hung-up", "exit 16\n", "Nessuna portante."},
        {"pppd-connect-script", "echo 'STATE 2'\nexit 8\n", "Nessuna risposta."},
        {"unknown-status", "exit 99\n", "La porta e' stata disconnessa dal computer remoto."},
    };
    for (const Case& c : cases) {
        prompts.Clear();
        // The attempt lives for one round only, so it is gone before the next Dial() destroys the
        // layer it was built on.
        auto attempt = Dial(Script(std::string(c.name) + ".sh", c.body));
        ASSERT_TRUE(RunUntil([&] { return attempt->Finished(); })) << c.name;
        EXPECT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Failed) << c.name;
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.name;
        EXPECT_EQ(prompts.Messages()[0].text, c.text) << c.name;
        EXPECT_EQ(Access().OpenConnections(), 0u) << c.name;
    }
}

TEST_F(CommandDiallerTest, AMissingDiallerCannotStart) {
    // Nothing wrote this file, so the start itself fails and the outcome stands when Dial()
    // returns, without any pumping of the queue.
    auto attempt = Dial(dir.File("absent").string() + " x");
    EXPECT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Failed);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Impossibile avviare il programma di chiamata.");
}

TEST_F(CommandDiallerTest, CancelEndsAHangingDialler) {
    const std::string pid = dir.File("pid").string();
    // The process id is written before the state line, so it can be read once the status text has
    // changed. exec lets sleep take over the shell's process id; without it, ending the shell
    // could leave the sleep running under another id.
    auto attempt = Dial(Script("hang.sh", "echo $$ > " + pid + "\necho 'STATE 2'\nexec sleep 30\n"));
    ASSERT_TRUE(RunUntil([&] { return attempt->StatusText() == "Chiamata in corso"; }));
    ASSERT_TRUE(Alive("pid"));
    attempt->Cancel();
    EXPECT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Failed);
    EXPECT_FALSE(Alive("pid"));
    EXPECT_EQ(Access().OpenConnections(), 0u);
}

TEST_F(CommandDiallerTest, HangingUpEndsADiallerThatHoldsTheLine) {
    const std::string pid = dir.File("pid").string();
    // 8192 is 0x2000, the connected state. It finishes the attempt while the script is still
    // running, so the process itself stands for the open line.
    auto attempt = Dial(Script("hold.sh", "echo $$ > " + pid + "\necho 'STATE 8192'\nexec sleep 30\n"));
    ASSERT_TRUE(RunUntil([&] { return attempt->Finished(); }));
    EXPECT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Connected);
    ASSERT_TRUE(Alive("pid"));
    // The process must be gone when this call returns, since nothing pumps the queue before the
    // next check.
    EXPECT_EQ(Access().RasHangUpA(attempt->Connection()), ras::error::Success);
    EXPECT_FALSE(Alive("pid"));
}

TEST_F(CommandDiallerTest, HangingUpADetachedLineRunsTheHangUpCommand) {
    dialUp.hangUpCommand = Script("off.sh", "echo \"$VNT_DIAL_ENTRY\" > " + dir.File("off").string() + "\n");
    // The script exits at once with 0, so no process is left to end and the hang-up has to go
    // through the command set above. That command is set before Dial() because the layer made
    // there takes it over.
    auto attempt = Dial(Script("up.sh", "exit 0\n"));
    ASSERT_TRUE(RunUntil([&] { return attempt->Finished(); }));
    ASSERT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Connected);
    // Connecting alone must not run the hang-up command; the file is still unwritten and reads as
    // empty.
    EXPECT_EQ(dir.Read("off"), "");
    Access().RasHangUpA(attempt->Connection());
    EXPECT_EQ(dir.Read("off"), "Varneta\n");
}

TEST(CommandDialLineTest, PppdExitStatusesReadAsFailures) {
    EXPECT_EQ(CommandDialLine::ErrorOfExitStatus(11), ras::error::AuthenticationFailure);
    EXPECT_EQ(CommandDialLine::ErrorOfExitStatus(19), ras::error::AuthenticationFailure);
    EXPECT_EQ(CommandDialLine::ErrorOfExitStatus(7), ras::error::DeviceNotFound);
    EXPECT_EQ(CommandDialLine::ErrorOfExitStatus(3), ras::error::Disconnected);
}

} // namespace
} // namespace vnt::test
