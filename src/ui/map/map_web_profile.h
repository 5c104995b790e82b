// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser profile of the map pane. Tile and geocoding services ask every client for an
// identifying User-Agent and a Referer, refuse QtWebEngine's default agent, and ask that tiles be
// cached: the profile is named (a disk cache in the user's cache folder) and a request interceptor
// adds the Referer.
class QWebEngineProfile;
class QObject;

namespace wayloom {

// Before the application object exists: the browser shares the window's OpenGL contexts; as root
// (a container) Chromium runs without its sandbox, which refuses root; without a display, without
// the GPU. The map page's own scheme is registered.
void PrepareWebEngine(bool offscreen);

// Created on first use, owned by `parent`.
QWebEngineProfile* MapWebProfile(QObject* parent);

}  // namespace wayloom
