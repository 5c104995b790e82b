// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands for the device: the itinerary as legs the device can take (SplitIntoLegs), and the
// itinerary saved onto a mounted device's "itn" folder (SaveToDevice).
#include "commands/command_env.h"

namespace wayloom {

void SplitItinerary(CommandEnv& env, int param);
void SaveOntoDevice(CommandEnv& env, int param);

// The file SaveOntoDevice writes: the document's title with the extension itn, in the device's
// "itn" folder.
std::filesystem::path DeviceFilePath(const Document& document, const TomTomDevice& device);

}  // namespace wayloom
