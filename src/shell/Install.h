#pragma once

/// Registers the shell's popups, automatic offers, start-up component and the managers that last for the whole run.
void installShell();
