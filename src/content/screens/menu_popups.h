#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion::Content {

/// Adds the welcome, the release notes and the warning that the network is down. They wait
/// for the nickname panel, which `screen` must have, and for each other.
void AddLaunchPopups(Node screen);

/// Adds the news and the link to the channel: their windows to `screen`, their buttons to `column`.
void AddOutsideLinks(Node screen, Node column);

}  // namespace Tarmavion::Content
