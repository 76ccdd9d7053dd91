#pragma once

/// Installs the testers' console, which exists only on a test device.
void installDebug();
