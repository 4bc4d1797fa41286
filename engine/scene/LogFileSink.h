#pragma once
// The log's file: appended to, rotated at a size (the file and up to `maxFiles` older ones,
// "name.1.ext" the newest), and opened the way every file of the data folder is written: the
// file itself or a new one, never through a link (see SafeFile::OpenForAppend).
#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

class LogFileSink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  // `notice` says what was moved out of the way to open the file (empty when nothing was);
  // `error` why the file could not be opened at all (the sink then writes nothing).
  LogFileSink(std::filesystem::path path, std::size_t maxSize, int maxFiles);
  ~LogFileSink() override;
  LogFileSink(const LogFileSink&) = delete;
  LogFileSink& operator=(const LogFileSink&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Notice() const { return notice_; }
  const std::string& Error() const { return error_; }
  // "motocourier.log", 2 -> "motocourier.2.log".
  static std::filesystem::path RotatedName(const std::filesystem::path& path, int index);

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override {}

 private:
  void Open();
  void Rotate();

  std::filesystem::path path_;
  std::size_t maxSize_;
  int maxFiles_;
  int fd_ = -1;
  std::size_t size_ = 0;
  std::string notice_;
  std::string error_;
};

}  // namespace eng
