/*
 * Checks which strings IsOpenableUrl accepts: web and mail addresses pass, even with a capitalised
 * scheme, while other schemes, empty text, embedded whitespace, options and bare paths are
 * refused.
 */
#include <gtest/gtest.h>

#include "platform/DesktopOpener.h"

using platform::IsOpenableUrl;

TEST(DesktopOpenerTest, OnlyWebAndMailAddressesWithoutSpacesOrControlsAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    for (Case c : {Case{"https://example.org/game", true}, Case{"HTTP://example.org", true},
                   Case{"mailto:support@example.org", true}, Case{"", false}, Case{"file:///etc/passwd", false},
                   Case{"javascript:alert(1)", false}, Case{"https://a.org/ --help", false},
                   Case{"https://a.org/\n", false}, Case{"-h", false}, Case{"/usr/bin/xterm", false}}) {
        // Prints the address, since all cases share this assertion.
        EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << c.url;
    }
}
