#pragma once
// Records that cross to the logic fixtures do so as their stream forms: a
// remote object reads what it received into records the caller made, and
// writes the records it is handed. A list of records is filled the same way,
// one new record at a time.
#include <vector>

class ISerializable;

class IRecordList {
 public:
  // A new record at the end of the list, which the caller reads into.
  virtual ISerializable& Append() = 0;

 protected:
  ~IRecordList() = default;
};

// A std::vector<T> of records as an IRecordList (T an ISerializable record).
template <class T>
class RecordVector final : public IRecordList {
 public:
  explicit RecordVector(std::vector<T>& records) : records_(records) {}
  ISerializable& Append() override { return records_.emplace_back(); }

 private:
  std::vector<T>& records_;
};
