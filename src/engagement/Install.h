#pragma once

/// Installs the ads, links, notifications and social features behind their ports.
void installEngagement();

/// The ads, deep links and local notifications, behind their ports.
void installAdsLinksAndNotifications();
