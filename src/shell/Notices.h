#pragma once

#include "core/ports/StorePort.h"
#include "engine/base/Object.h"

#include <functional>

/// Opens the store for a player who cannot pay for a hint, or says so when there is no store.
void offerCoinsForHint(TrackerPurchasePoints point);

/// Queues a message with a single button, from three localisation keys.
void showNotice(const char* titleKey, const char* textKey, const char* buttonKey, std::function<void()> onAnswer = {});
void showNoConnectionNotice(std::function<void()> onAnswer = {});

/// Asks the connectivity probe, and answers only while the owner lasts.
void checkConnection(engine::Object* owner, std::function<void(bool)> answer);
