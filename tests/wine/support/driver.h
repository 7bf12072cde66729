// Drives a Win32 dialog program from a test under Wine, as a user would: starts it in a fresh
// working directory, finds its windows by process and class, reads and changes its controls with
// window messages, answers its message boxes and reads the files it leaves behind. Its parts,
// one header each in driver/, are included here together.
//
// Waiting: every wait polls every kPollInterval up to kTimeout. On timeout it records a gtest
// failure saying what it waited for and returns an empty result (nullptr, nullopt, false), so a
// test writes ASSERT_TRUE(...) and stops there.
//
// Sending: every message the driver sends waits at most kTimeout for its answer (send()). A
// program that does not answer in time, most often because the message's handler opened a
// message box that the test did not expect, gets a failure naming the message and the caption
// and text of every dialog the program shows; the driver then ends the program, so that the
// test's later steps fail at once instead of each waiting again.
//
// Clicks: click() sends BM_CLICK and returns after the program has handled it; use clickPosted()
// for a click that opens something modal (a dialog, a message box, the shell), since a sent click
// would only return when that closes, and then wait for what it opens.
//
// Nothing happened: after a posted click or key, handledWithoutOwnedDialog() waits until the
// program has handled it (fence()) and then checks that no dialog opened. It never waits for a
// time in the hope that something would have shown by then.
//
// A typical test, in the fixture that starts the program in a fresh directory (ProgramTest):
//     using MainWindowGeneration = driver::ProgramTest;
//     TEST_F(MainWindowGeneration, GivesEightDigits) {
//         ASSERT_TRUE(start({.settings = "[Setting]\r\nHalNum=1\r\n"}));
//         driver::click(program.window, IDC_GENERATE);
//         EXPECT_EQ(driver::text(program.window, IDC_OUTPUT).size(), 8u);
//         EXPECT_EQ(driver::closeAndWait(program), 0u);
//     }
#pragma once

#include "driver/console_programs.h"
#include "driver/controls.h"
#include "driver/files.h"
#include "driver/message_boxes.h"
#include "driver/program_fixture.h"
#include "driver/programs.h"
#include "driver/shell.h"
#include "driver/text.h"
#include "driver/waiting.h"
