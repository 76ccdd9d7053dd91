#pragma once

#include "support/GameRun.h"

#include <gtest/gtest.h>

/// A test that plays the whole application.
class PlayTest : public testing::Test, public GameRun {};
