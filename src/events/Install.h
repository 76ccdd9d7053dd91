#pragma once

/// Installs the daily challenge and the timed events behind their ports.
void installEvents();
