// The process-wide image-memory manager: every image proxy that has made a
// product, two least-recently-used lists, two use counters in pixels with
// their budgets, the large-image threshold, and the eviction that keeps use
// within budget. A proxy that never made a product is on no list: there is
// nothing of it to evict.
//
// A product is large when width x height exceeds the threshold; large and
// small products are counted in separate counters. A proxy that has just made
// a product is on the large-image list (which holds a reference on it); when
// large use exceeds its budget, the oldest proxies there drop their large
// products and move to the small-image list (no reference); when small use
// exceeds its budget, the oldest proxies there drop everything and leave the
// lists, and if that is not enough, the oldest proxies of the large-image
// list do the same (never the one whose request is being served). Order is
// the order in which proxies last made a product.
//
// Start-up: the application sets the threshold and both budgets before any
// proxy makes a product; the threshold stays fixed from then on. It calls
// UnloadAllLargeImages when a document closes and at exit.
//
// Budgets, use and the threshold count pixels, never bytes. All functions
// are thread-safe. The locks nest in one order: a factory's cache, the
// large-image list, the list of all proxies, the small-image list, a proxy's
// products lock.
#pragma once

#include "render/ImageProducts.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstddef>
#include <cstdint>
#include <functional>

class ImageProxy;

// ---- Settings ------------------------------------------------------------

// The quality ScaleImageToSize scales with; initially bicubic.
void SetImageResizeQuality(wxImageResizeQuality quality);
wxImageResizeQuality GetImageResizeQuality();

// Products of more pixels than this are large; initially 0.
void SetLargeImageThreshold(int64_t pixels);
int64_t GetLargeImageThreshold();
bool IsLargeImageSize(const wxSize& size);

// Both initially 50,000,000 pixels. Lowering the large budget evicts from the
// large-image list at once; lowering the small budget unloads proxies of the
// small-image list at once.
void SetLargeImageBudget(uint64_t pixels);
uint64_t GetLargeImageBudget();
void SetSmallImageBudget(uint64_t pixels);
uint64_t GetSmallImageBudget();

// Pixels of the products counted now.
uint64_t GetLargeImageUse();
uint64_t GetSmallImageUse();

// ---- Whole-cache operations ------------------------------------------------

// Evicts every proxy of the large-image list (its large products go).
void UnloadAllLargeImages();
// Drops the products `flags` select (ImageUnloadFlags) of every live proxy.
void UnloadAllImageProxies(int flags);
// Diagnostic walk over every live proxy; no output.
void DumpImageProxies();

// ---- Scaling -------------------------------------------------------------

// `image` at exactly `size`: the same product when it already has that size,
// else scaled with the resize quality to cover `size` and cut to it around
// the middle (the centre-cut cover). A size with a side of 0 or less gives
// an invalid image.
ImagePtr ScaleImageToSize(const ImagePtr& image, const wxSize& size);

// ---- For the proxies themselves ------------------------------------------

// Every ImageProxy constructor and destructor counts the proxy.
void CountImageProxyMade();
void CountImageProxyGone();
// The manager registers a proxy (puts it on the list of all proxies) when
// it first touches or keeps a product of it, under the large-image list's
// lock; returns false when it was registered already. The destructor of a
// registered proxy unregisters it.
bool RegisterImageProxy(ImageProxy* proxy);
void UnregisterImageProxy(ImageProxy* proxy);
// Marks `proxy` as the most recently used (moving it to the young end of the
// large-image list), then evicts until both uses are within budget. Called
// before a product is made. The caller holds a reference on `proxy`.
void TouchImageProxy(ImageProxy* proxy);
// Runs `store` (which keeps a product of `proxy`) while no eviction can run,
// after putting `proxy` back on the large-image list if eviction took it off
// since its touch: a proxy that holds a fresh product is always there.
void KeepOnLargeImageList(ImageProxy* proxy, const std::function<void()>& store);
// Counting, done by ProductSlot for every product kept: AccountPixels adds
// the pixels of a product to the counter its size selects and returns whether
// that was the large one; UnaccountPixels takes them back from that counter.
bool AccountPixels(uint64_t pixels);
void UnaccountPixels(uint64_t pixels, bool large);

// ---- For tests and diagnostics -------------------------------------------

enum class ImageListMembership { kNone, kSmall, kLarge };
ImageListMembership GetImageListMembership(const ImageProxy* proxy);
// Every live proxy.
size_t CountImageProxies();
// The proxies on the list of all proxies: those that have made or kept a
// product and are still alive.
size_t CountRegisteredImageProxies();
size_t CountLargeImageList();
size_t CountSmallImageList();
