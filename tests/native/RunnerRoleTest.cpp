/*
 * Pins IsRunnerPath to an exact, case-sensitive match of the last path component: the folders
 * before it do not matter, while another case, an added prefix or suffix, or a folder of that name
 * is refused.
 */
#include "session/RunnerRole.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(IsRunnerPathTest, OnlyTheExactFileNameIsTheRunner) {
    // "/home/user/" ends in a slash, so its last component is empty and it fails just as the empty
    // path does.
    const struct {
        const char* path;
        bool runner;
    } cases[] = {
        {"/home/user/Startup/vornrun.exe", true},
        {"vornrun.exe", true},
        {"/a/b/c/d/e/f/g/vornrun.exe", true},
        {"/home/user/Startup/VORNRUN.EXE", false},
        {"/home/user/Startup/Vornrun.exe", false},
        {"/home/user/Startup/vornrun.exe.bak", false},
        {"/home/user/Startup/avornrun.exe", false},
        {"/home/user/Startup/vornrun", false},
        {"/home/user/vornrun.exe/Orvane.exe", false},
        {"/home/user/Orvane.exe", false},
        {"/home/user/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.runner, IsRunnerPath(c.path)) << c.path;
    }
}

}  // namespace
}  // namespace orvane
