// A headless run written out as text lines that can be compared with a
// recorded one: the log, the text output, the dumps in full, and the shots,
// the mixed sound (per second) and the files the run wrote as FNV-1a hashes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/headless/headless.h"

namespace golden {

uint64_t Fnv1a(std::span<const uint8_t> bytes, uint64_t hash = 0xcbf29ce484222325ull);
std::string Hex(uint64_t value);

// Size and hash of every file below root, by its path relative to root.
using FolderState = std::map<std::string, std::string>;
FolderState ReadFolderState(const std::filesystem::path& root);

// Appends the lines of one run: "log ...", "out ...", "err ...",
// "dump FILE name value", "shot FILE hash", "sound Ns hash" (one a second of
// the capture in wavPath), then "file PATH size hash" or "file PATH gone"
// for what differs between the folder before and after the run.
void DescribeRun(const kit::HeadlessResult& result, const std::filesystem::path& wavPath,
                 const FolderState& before, const FolderState& after,
                 std::vector<std::string>& lines);

std::vector<std::string> ReadLines(const std::filesystem::path& path);
void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// 1-based number of the first line that differs; 0 when both are equal.
size_t FirstDifference(const std::vector<std::string>& expected,
                       const std::vector<std::string>& actual);

}  // namespace golden
