#pragma once

namespace Game::Analytics {

// The frame-rate, resolution and start-up helpers' component types, by name.
void RegisterAnalyticsTypes();

}  // namespace Game::Analytics
