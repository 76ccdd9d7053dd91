#pragma once

/// Installs the coin store and the purchase pipeline behind the store port.
void installStore();
