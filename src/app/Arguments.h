#pragma once

#include "app/Application.h"

#include <functional>

/// The body of a program's main. Reads the command line, mounts the resources, fills in the build's game and its data
/// folder, and runs. A wrong argument exits with 2 and an exception with 1, each after one line on standard error; an
/// exception is also handed to `onFailure`, with the reason, where one is given.
int runProgram(int argc, char** argv, const std::string& description,
               const std::function<int(const LaunchOptions&)>& run,
               const std::function<void(const std::string& reason)>& onFailure = {});
