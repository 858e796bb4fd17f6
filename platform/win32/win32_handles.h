#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <unknwn.h>

#include <utility>

namespace tolvaru::win32 {

// Owners for the handles and interfaces the Windows layer creates, so that
// every one is released once, on every path. Every function that returns
// one is [[nodiscard]]: a handle made and dropped is a fault.

// A handle owned once, given back with `Release` when its owner goes.
template <class Handle, auto Release>
class [[nodiscard]] OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(Handle handle) : handle_(handle) {}
  ~OwnedHandle() { reset(); }
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  Handle get() const { return handle_; }
  // Gives the handle away, to an owner such as the clipboard.
  [[nodiscard]] Handle release() { return std::exchange(handle_, nullptr); }
  void reset(Handle handle = nullptr) {
    if (handle_ != nullptr) Release(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

inline void deleteGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void destroyIcon(HICON icon) { DestroyIcon(icon); }
inline void freeGlobal(HGLOBAL memory) { GlobalFree(memory); }
inline void deleteEnhMetafile(HENHMETAFILE metafile) { DeleteEnhMetaFile(metafile); }

// A GDI object (pen, brush, font, bitmap, region), deleted with DeleteObject.
template <class Handle>
using GdiObject = OwnedHandle<Handle, deleteGdiObject>;

// An icon made by the program, destroyed with DestroyIcon.
using IconHandle = OwnedHandle<HICON, destroyIcon>;

// Global memory, as the clipboard takes it, freed with GlobalFree.
using GlobalMemory = OwnedHandle<HGLOBAL, freeGlobal>;

// An enhanced metafile, deleted with DeleteEnhMetaFile.
using EnhMetafile = OwnedHandle<HENHMETAFILE, deleteEnhMetafile>;

// A window's device context, from GetDC to ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A memory device context compatible with `dc`, deleted with DeleteDC.
class MemoryDc {
 public:
  explicit MemoryDc(HDC dc) : dc_(CreateCompatibleDC(dc)) {}
  ~MemoryDc() {
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// An object selected into a device context until the end of the scope.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selection() { SelectObject(dc_, previous_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A popup menu, destroyed with DestroyMenu.
inline void destroyMenu(HMENU menu) { DestroyMenu(menu); }
using MenuHandle = OwnedHandle<HMENU, destroyMenu>;

// An accelerator table made by the program, destroyed with DestroyAcceleratorTable.
inline void destroyAccelerators(HACCEL table) { DestroyAcceleratorTable(table); }
using AcceleratorHandle = OwnedHandle<HACCEL, destroyAccelerators>;

// A COM interface pointer, released once.
template <class Interface>
class [[nodiscard]] ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { reset(); }
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // Where a creating call writes the new pointer; releases the old one.
  void** out() {
    reset();
    return reinterpret_cast<void**>(&pointer_);
  }
  void reset() {
    if (pointer_ != nullptr) pointer_->Release();
    pointer_ = nullptr;
  }

 private:
  Interface* pointer_ = nullptr;
};

}  // namespace tolvaru::win32
