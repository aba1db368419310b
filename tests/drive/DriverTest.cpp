/*
 * Runs the drive program on short scripts as a child process, and drives a drive::Driver in this
 * process where a test has to touch the game between two commands. play() feeds a script to the
 * program's standard input and returns its exit status, output and log as an Outcome. The scripts
 * expect status 0 for a completed run, 1 for a failed command and 2 for a bad option.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "Classes/table/GameUI.h"
#include "engine/io/Files.h"
#include "engine/render/Sprite.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/drive/Driver.h"

namespace {

struct Outcome {
    // The program's exit code, or -1 if the shell did not exit normally.
    int status;
    std::string output;
    std::string log;
};

/// Pipes the script into the real program.
Outcome play(const std::string& script, const std::string& options = "") {
    // Outcome carries the files' contents and not their paths, because the files belong to this
    // call's own directory.
    const test::ScratchDirectory scratch;
    engine::files().write(scratch.path("script"), script);
    const std::string command = fmt::format("cat '{0}script' | '{1}' {2} >'{0}output' 2>'{0}log'",
                                            scratch.path(), VOROZIZ_DRIVE_PROGRAM, options);
    // A pipeline's status is that of its last command, so this is the program's status and not
    // that of cat.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            engine::files().read(scratch.path("output")).value(),
            engine::files().read(scratch.path("log")).value()};
}

TEST(Driver, TheSeedDecidesTheRun) {
    const std::string script = "start 9ball online\nshoot 0 90\nmonkey 15\nstate\n";
    const Outcome first = play(script, "--seed 7");
    ASSERT_EQ(first.status, 0) << first.log;
    // The state command prints one JSON object, and nothing else may reach the output around it.
    EXPECT_TRUE(first.output.starts_with(R"({"screen":)") && first.output.ends_with("}\n")) << first.output;
    EXPECT_EQ(play(script, "--seed 7").output, first.output);
    EXPECT_NE(play(script, "--seed 8").output, first.output);
}

TEST(Driver, AFailingCommandEndsTheRunWithItsLineNumber) {
    for (const char* command : {"jump", "wait soon", "wait 1 2", "start level 61", "place 1 100 100",
                                "host rain 1", "expect Nothing", "expect-state coins > 0"}) {
        const Outcome run = play(fmt::format("# A comment\n\n{}\nstate\n", command));
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_NE(run.log.find("line 3:"), std::string::npos) << run.log;
        EXPECT_EQ(run.output, "") << command;
    }
    EXPECT_EQ(play("", "--seed x").status, 2);
}

TEST(Driver, ARestartKeepsTheSavesAndTheLineCount) {
    const Outcome run =
        play("start 8ball online\nrestart\nawait MainScene\nexpect-state coins 400\nawait Nothing\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.log.find("line 5: await Nothing: waited in vain"), std::string::npos) << run.log;
}

TEST(Driver, AMissingAssetEndsTheRun) {
    const test::ScratchDirectory data;
    drive::Driver driver({.dataDirectory = data.path()});
    driver.execute("wait 0.5");
    // The missing frame does not throw here. The driver reports it from the next command, even one
    // that waits for no time.
    engine::Sprite::fromFrame("no_such_frame.png");
    EXPECT_THROW(driver.execute("wait 0"), drive::Failure);
}

TEST(Driver, TheMonkeyFindsATurnThatCannotBePlayed) {
    const test::ScratchDirectory data;
    drive::Driver driver({.dataDirectory = data.path()});
    driver.execute("start 9ball ai 0");
    // The same command succeeds while the table takes touches, so the later failure comes from the
    // disabled touch alone.
    driver.execute("monkey 0");
    GameUI::getInstance()->setTouchEnabled(false);
    EXPECT_THROW(driver.execute("monkey 0"), drive::Failure);
}

}  // namespace
