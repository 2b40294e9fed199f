/*
 * Checks that handlers may unsubscribe, subscribe, raise again or destroy the signal while it is
 * being raised.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Signal, HandlersMayChangeItWhileItIsRaised) {
    Signal<int> signal;
    std::string heard;
    Subscription first, second, third, late;
    // The nested raise adds "cd", since the first two handlers have just gone. The outer raise
    // then adds "c" alone, because the late handler joined after it began, which makes "acdc".
    first = signal.Subscribe([&](int depth) {
        heard += 'a';
        if (depth > 0) return;
        second.Reset();
        first.Reset();
        late = signal.Subscribe([&](int) { heard += 'd'; });
        signal.Raise(1);
    });
    second = signal.Subscribe([&](int) { heard += 'b'; });
    third = signal.Subscribe([&](int) { heard += 'c'; });
    signal.Raise(0);
    EXPECT_EQ(heard, "acdc");
}

TEST(Signal, AHandlerMayDestroyItAndASubscriptionOutliveIt) {
    auto signal = std::make_unique<Signal<>>();
    const Subscription subscription = signal->Subscribe([&] { signal.reset(); });
    signal->Raise();
    EXPECT_EQ(signal, nullptr);
}
