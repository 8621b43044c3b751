#pragma once
// The memory report: a diagnostic of the client's memory use at fixed points
// of its start-up, written only when the marker file "memprint.conf" exists
// in the working directory.
#include <cstdint>
#include <vector>

// What one walk over a process's address space found, in bytes.
struct MemoryStatistics {
  std::uint64_t committed = 0;            // blocks of used regions that are not merely reserved
  std::uint64_t reserved = 0;             // blocks of used regions that are only reserved
  std::uint64_t image = 0;                // blocks of regions whose storage is an executable image
  std::uint64_t private_memory = 0;       // blocks of regions whose storage is private
  std::uint64_t mapped = 0;               // blocks of regions whose storage is a mapped file
  std::uint64_t free = 0;                 // free regions smaller than 2 000 000 000 bytes
  std::uint64_t largest_free = 0;         // the largest of those
  std::vector<std::uint32_t> free_sizes;  // their sizes, in address order
};

// With "memprint.conf" present: walks the own process and appends label and
// three figure lines ("virtual newmem: =", "file newmem: =", "programe newmem: =")
// and two empty lines to "../logs/a_client_memlog.log". Otherwise, and on any
// failure, nothing.
void g_PrintMemoryUsage(const char* label);

// Walks the address space of a process (0: the own one) into stats. With a
// stem it also writes the map of every region and block to
// "./<stem>-<yyyy>-<mm>-<dd>-<hh>-<mm>-<ss>-<n>.txt", n counting the named
// reports of the process from 0. A process that cannot be opened leaves stats
// zero.
void g_DumpMemoryReport(MemoryStatistics* stats, std::uint32_t process_id, const char* stem);
