// Replacing a file so that an interruption at any moment leaves either the old or the new
// content whole, and two programs replacing the same file at once never mix their bytes:
// the bytes go to a temporary file of a fresh name beside the target (created exclusively,
// never through a symbolic link), are synced, and the temporary file is renamed into place;
// then the folder is synced. The temporary file never outlives a failure.
#pragma once

#include <string>

namespace plat {

// One replacement, step by step, so that a caller can look at the target again between
// creating the temporary file and writing it (and tests can interleave two replacements).
// Every failure returns false with one message naming the file concerned and the cause.
class FileReplacement {
 public:
  explicit FileReplacement(std::string path);
  ~FileReplacement();  // removes the temporary file unless it was renamed into place
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the temporary file. A target without write permission is refused here; the
  // new file will carry the target's permission bits.
  bool Begin(std::string* error);
  // Writes the whole content into the temporary file and syncs it.
  bool Write(const std::string& bytes, std::string* error);
  // Renames the temporary file over the target and syncs the folder.
  bool Commit(std::string* error);

  const std::string& Path() const { return path_; }
  const std::string& TemporaryPath() const { return temp_; }
  // Whether a file stood at the target when Begin looked.
  bool TargetExisted() const { return targetExisted_; }

 private:
  void Discard();

  std::string path_;
  std::string temp_;
  int fd_ = -1;
  bool targetExisted_ = false;
  bool committed_ = false;
};

// All the steps at once.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace plat
