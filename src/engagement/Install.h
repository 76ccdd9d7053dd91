#pragma once

/// Installs the ads, links, notifications and social features behind their ports.
void installEngagement();
