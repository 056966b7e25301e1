#pragma once
// An open file descriptor that closes itself, so that no early return or
// exception leaves a descriptor open behind an exclusive create or a read.

namespace ostrin::platform {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  bool isOpen() const { return descriptor_ >= 0; }
  int get() const { return descriptor_; }
  // Gives the descriptor up without closing it.
  int release();
  // Closes now and reports what close(2) said: 0, or the error number. The
  // descriptor counts as closed either way (Linux never keeps it open after a
  // failed close).
  int close();

 private:
  int descriptor_ = -1;
};

}  // namespace ostrin::platform
