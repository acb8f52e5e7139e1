/*
 * Puts a layer between SQLite and its default VFS that can be switched to act as a full disk. The
 * constructor copies the default VFS, swaps in its own open() and registers the copy as the new
 * default. Each file opened after that gets its own method table, whose calls go on to the real
 * file, while write() and shmMap() look at the flag first. Connections opened through it must be
 * closed before the object goes, because their files point back to it.
 */
#pragma once
#include <sqlite3.h>

#include <type_traits>

namespace bb::test {

// Installed as SQLite's default file layer for as long as it lives, it hands
// everything to the real one, except that while full() is set nothing can be
// written and the lock index cannot be mapped: what a disk without space does
// to SQLite, on systems where no small disk can be mounted for a test.
class FullDiskVfs {
 public:
  // The null name asks for the current default, so this must run before the copy is registered, or
  // the layer would find itself.
  FullDiskVfs() : _real(sqlite3_vfs_find(nullptr)), _vfs(*_real) {
    _vfs.zName = "bb-full-disk";
    // SQLite allocates this many bytes for each open file: our File first, then the space the real
    // layer asks for.
    _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
    // How the static open() finds its way back to this object.
    _vfs.pAppData = this;
    _vfs.xOpen = &open;
    // The 1 makes it the default, so code that opens a database without naming a VFS goes through
    // here.
    sqlite3_vfs_register(&_vfs, 1);
  }
  ~FullDiskVfs() { sqlite3_vfs_unregister(&_vfs); }
  // SQLite and the open files keep pointers into this object, so it must not be copied.
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  // Files look the flag up at each call, so a change also reaches those already open.
  void setFull(bool full) { _full = full; }

 private:
  // Our part of each open file; the real layer's part follows it in memory.
  struct alignas(8) File {
    // Must stay the first member: SQLite passes a sqlite3_file*, which is cast to File*.
    sqlite3_file base;
    sqlite3_io_methods methods;
    const FullDiskVfs* owner;
  };
  static sqlite3_file* real(sqlite3_file* file) {
    // Adding 1 steps over one whole File; its alignment of 8 keeps the real part behind it aligned
    // as well.
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(file) + 1);
  }
  static bool full(sqlite3_file* file) { return reinterpret_cast<File*>(file)->owner->_full; }

  template <typename Method>
  struct Forward;
  // Splits a method's type into result and arguments, so that one call() serves every signature in
  // the table.
  template <typename Result, typename... Args>
  struct Forward<Result (*)(sqlite3_file*, Args...)> {
    template <Result (*sqlite3_io_methods::*method)(sqlite3_file*, Args...)>
    static Result call(sqlite3_file* file, Args... args) {
      sqlite3_file* inner = real(file);
      // The real method must get its own file, not ours, or it would read our fields as its own.
      return (inner->pMethods->*method)(inner, args...);
    }
  };
  template <auto method>
  static void forward(sqlite3_io_methods& methods) {
    // The expression is an lvalue, so decltype yields a reference; it has to go before the type
    // can match the specialisation above.
    methods.*method = &Forward<std::remove_reference_t<decltype(methods.*method)>>::template call<method>;
  }

  static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    return full(file) ? SQLITE_FULL
                      : Forward<decltype(sqlite3_io_methods::xWrite)>::call<&sqlite3_io_methods::xWrite>(
                            file, data, amount, offset);
  }
  static int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped) {
    // The code SQLite's Unix layer gives when the lock index file cannot be grown.
    return full(file) ? SQLITE_IOERR_SHMSIZE
                      : Forward<decltype(sqlite3_io_methods::xShmMap)>::call<&sqlite3_io_methods::xShmMap>(
                            file, region, size, extend, mapped);
  }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const auto* self = static_cast<const FullDiskVfs*>(vfs->pAppData);
    auto* ours = reinterpret_cast<File*>(file);
    ours->owner = self;
    const int result = self->_real->xOpen(self->_real, name, real(file), flags, outFlags);
    // SQLite calls xClose after a failed open only if pMethods is set. Passing on the null keeps
    // it from closing a file that never opened.
    if (real(file)->pMethods == nullptr) {
      file->pMethods = nullptr;
      return result;
    }
    sqlite3_io_methods& methods = ours->methods;
    // The copy also keeps iVersion, by which SQLite decides which of the later methods it may
    // call.
    methods = *real(file)->pMethods;
    forward<&sqlite3_io_methods::xClose>(methods);
    forward<&sqlite3_io_methods::xRead>(methods);
    forward<&sqlite3_io_methods::xTruncate>(methods);
    forward<&sqlite3_io_methods::xSync>(methods);
    forward<&sqlite3_io_methods::xFileSize>(methods);
    forward<&sqlite3_io_methods::xLock>(methods);
    forward<&sqlite3_io_methods::xUnlock>(methods);
    forward<&sqlite3_io_methods::xCheckReservedLock>(methods);
    forward<&sqlite3_io_methods::xFileControl>(methods);
    forward<&sqlite3_io_methods::xSectorSize>(methods);
    forward<&sqlite3_io_methods::xDeviceCharacteristics>(methods);
    forward<&sqlite3_io_methods::xShmLock>(methods);
    forward<&sqlite3_io_methods::xShmBarrier>(methods);
    forward<&sqlite3_io_methods::xShmUnmap>(methods);
    forward<&sqlite3_io_methods::xFetch>(methods);
    forward<&sqlite3_io_methods::xUnfetch>(methods);
    methods.xWrite = &write;
    methods.xShmMap = &shmMap;
    file->pMethods = &methods;
    return result;
  }

  // Declared before _vfs, which is initialised from what it points to.
  sqlite3_vfs* _real;
  sqlite3_vfs _vfs;
  bool _full = false;
};

}  // namespace bb::test
