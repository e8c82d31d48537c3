#pragma once

namespace testing_support {

// The local ad networks, analytics, attribution, remote configuration and watchdog keep process-wide
// state; tests that build the services object start and end with a clean slate.
void ResetServiceSdks();

// Waits for the analytics worker, then resets: the end-of-test form.
void FinishServiceSdks();

}  // namespace testing_support
