#include "core/stream/stream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "os/console_stand_in.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Written(const std::function<void(COStream&)>& write) {
  CDynamicStreamBuf buffer(128);
  COStream out(buffer);
  write(out);
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}

TEST(DynamicStreamBuf, CapacityIsAPowerOfTwoReachedByDoubling) {
  const struct { std::uint32_t request, capacity; } initial[] = {{0, 1}, {1, 1}, {3, 4}, {100, 128}, {128, 128}};
  for (const auto& c : initial) {
    CDynamicStreamBuf buffer(c.request);
    EXPECT_EQ(buffer.Capacity(), c.capacity) << c.request;
    EXPECT_EQ(buffer.Size(), 0u);
  }
  const struct { std::uint32_t written, capacity; } growth[] = {{128, 128}, {129, 256}, {600, 1024}, {4097, 8192}};
  for (const auto& c : growth) {
    CDynamicStreamBuf buffer(128);
    const Bytes bytes(c.written, 0xAB);
    buffer.Write(bytes.data(), 0, c.written);
    EXPECT_EQ(buffer.Capacity(), c.capacity) << c.written;
    EXPECT_EQ(buffer.Size(), c.written);
    EXPECT_EQ(Bytes(buffer.Data(), buffer.Data() + buffer.Size()), bytes);
  }
}

TEST(DynamicStreamBuf, WritingBelowTheUsedSizeOverwrites) {
  CDynamicStreamBuf buffer(4);
  buffer.Write("abcdef", 0, 6);
  buffer.Write("XY", 1, 2);
  EXPECT_EQ(buffer.Size(), 6u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.Data()), 6), "aXYdef");
}

TEST(DynamicStreamBuf, CopyAndAssignment) {
  CDynamicStreamBuf source(16);
  source.Write("0123456789", 0, 10);
  // The copy has the same capacity, bytes and used size.
  CDynamicStreamBuf copy(source);
  EXPECT_EQ(copy.Capacity(), 16u);
  EXPECT_EQ(copy.Size(), 10u);
  EXPECT_EQ(std::memcmp(copy.Data(), source.Data(), 10), 0);
  // Assignment leaves exactly the other's bytes and never shrinks the block.
  CDynamicStreamBuf big(1024);
  big.Write(std::string(700, 'z').data(), 0, 700);
  big = source;
  EXPECT_EQ(big.Capacity(), 1024u);
  EXPECT_EQ(big.Size(), 10u);
  EXPECT_EQ(std::memcmp(big.Data(), source.Data(), 10), 0);
  // Assigning a buffer to itself changes nothing.
  CDynamicStreamBuf& alias = big;
  big = alias;
  EXPECT_EQ(big.Size(), 10u);
  EXPECT_EQ(std::memcmp(big.Data(), "0123456789", 10), 0);
}

TEST(InlineStreamBuf, StartsInsideItselfAndMovesToTheHeapOnlyToGrow) {
  CInlineStreamBuf<16> buffer;
  const auto* inside = reinterpret_cast<const std::uint8_t*>(&buffer);
  const auto in_object = [&] { return buffer.Data() >= inside && buffer.Data() < inside + sizeof buffer; };
  buffer.Write("0123456789abcdef", 0, 16);
  EXPECT_TRUE(in_object());
  EXPECT_EQ(buffer.Capacity(), 16u);
  buffer.Write("XYZ", 16, 3);
  EXPECT_FALSE(in_object());
  EXPECT_EQ(buffer.Capacity(), 32u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.Data()), 19), "0123456789abcdefXYZ");
  // Assignment from any buffer leaves exactly its bytes.
  CDynamicStreamBuf other(8);
  other.Write("ab", 0, 2);
  buffer = other;
  EXPECT_EQ(buffer.Size(), 2u);
}

TEST(InlineStreamBuf, MovingToOrFromAnInlineBlockCopiesTheBytes) {
  CInlineStreamBuf<16> inline_buffer;
  inline_buffer.Write("inline", 0, 6);
  // Taken through its base, the inline block cannot be handed over.
  CDynamicStreamBuf moved(std::move(static_cast<CDynamicStreamBuf&>(inline_buffer)));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(moved.Data()), moved.Size()), "inline");
  EXPECT_EQ(inline_buffer.Size(), 0u);
  // A heap buffer moved into an inline one leaves its bytes there, not its block.
  CDynamicStreamBuf heap(64);
  heap.Write("heap", 0, 4);
  static_cast<CDynamicStreamBuf&>(inline_buffer) = std::move(heap);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(inline_buffer.Data()), inline_buffer.Size()), "heap");
  EXPECT_EQ(inline_buffer.Capacity(), 16u);
}

TEST(StreamBuf, AtRejectsRangesOutsideTheUsedSizeWithoutWrapping) {
  CDynamicStreamBuf buffer(16);
  buffer.Write("abcdefgh", 0, 8);
  EXPECT_NE(buffer.At(0, 8), nullptr);
  EXPECT_NE(buffer.At(8, 0), nullptr);
  EXPECT_EQ(buffer.At(9, 0), nullptr);
  EXPECT_EQ(buffer.At(4, 5), nullptr);
  EXPECT_EQ(buffer.At(0, 9), nullptr);  // within the capacity, past the used size
  EXPECT_EQ(buffer.At(0xFFFFFFFFu, 2), nullptr);
  EXPECT_EQ(buffer.At(2, 0xFFFFFFFFu), nullptr);
}

TEST(StreamWriter, BytesOfEveryPrimitive) {
  const struct {
    const char* what;
    Bytes bytes;
    Bytes expected;
  } cases[] = {
      {"bool", Written([](COStream& o) { o << true << false; }), {1, 0}},
      {"char", Written([](COStream& o) { o << 'A' << static_cast<unsigned char>(0xFE); }), {0x41, 0xFE}},
      {"short", Written([](COStream& o) { o << static_cast<short>(-2); }), {0xFE, 0xFF}},
      {"ushort", Written([](COStream& o) { o << static_cast<unsigned short>(0x1234); }), {0x34, 0x12}},
      {"int", Written([](COStream& o) { o << 0x01020304; }), {4, 3, 2, 1}},
      {"uint", Written([](COStream& o) { o << 0xFFFFFFFEu; }), {0xFE, 0xFF, 0xFF, 0xFF}},
      {"float", Written([](COStream& o) { o << 1.0f; }), {0, 0, 0x80, 0x3F}},
      {"long long", Written([](COStream& o) { o << 0x0102030405060708LL; }), {8, 7, 6, 5, 4, 3, 2, 1}},
      {"double", Written([](COStream& o) { o << 1.0; }), {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"long -1", Written([](COStream& o) { o << -1L; }), Bytes(8, 0xFF)},
      {"text abc", Written([](COStream& o) { o << "abc"; }), {3, 0, 0, 0, 0x61, 0x62, 0x63, 0}},
      {"empty text", Written([](COStream& o) { o << ""; }), {0, 0, 0, 0, 0}},
      {"null text", Written([](COStream& o) { o << static_cast<const char*>(nullptr); }), {0, 0, 0, 0, 0}},
      {"string cut at zero", Written([](COStream& o) { o << std::string("ab\0cd", 5); }), {2, 0, 0, 0, 0x61, 0x62, 0}},
      {"empty byte buffer", Written([](COStream& o) { o << CDynamicStreamBuf(8); }), {0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.what;
}

TEST(StreamWriter, PointersKeepAll64Bits) {
  const void* p = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0x1122334455667788ull));
  const Bytes bytes = Written([p](COStream& o) { o << p; });
  EXPECT_EQ(bytes, (Bytes{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
  CDynamicStreamBuf buffer(16);
  buffer.Write(bytes.data(), 0, 8);
  CIStream in(buffer);
  void* back = nullptr;
  in >> back;
  EXPECT_EQ(back, p);
}

TEST(StreamReader, RoundTripOfEveryKind) {
  CDynamicStreamBuf buffer(8);
  COStream out(buffer);
  CDynamicStreamBuf blob(8);
  blob.Write("\x01\x02\x03", 0, 3);
  out << true << static_cast<char>(-3) << static_cast<short>(-300) << -70000 << 3000000000u << 2.5f << -1LL << 0.125
      << std::string("text") << "cstr" << blob;
  CIStream in(buffer);
  bool b = false;
  char c = 0;
  short s = 0;
  int i = 0;
  unsigned u = 0;
  float f = 0;
  long long l = 0;
  double d = 0;
  std::string text;
  const char* cstr = nullptr;
  CDynamicStreamBuf blob_back(8);
  in >> b >> c >> s >> i >> u >> f >> l >> d >> text;
  in.ReadCString(cstr);
  in >> blob_back;
  EXPECT_TRUE(b);
  EXPECT_EQ(c, -3);
  EXPECT_EQ(s, -300);
  EXPECT_EQ(i, -70000);
  EXPECT_EQ(u, 3000000000u);
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(l, -1);
  EXPECT_EQ(d, 0.125);
  EXPECT_EQ(text, "text");
  EXPECT_STREQ(cstr, "cstr");
  EXPECT_EQ(blob_back.Size(), 3u);
  EXPECT_EQ(std::memcmp(blob_back.Data(), "\x01\x02\x03", 3), 0);
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(StreamReader, BoolKeepsOnlyTheLowestBit) {
  const struct {
    std::uint8_t byte;
    bool value;
  } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}, {0xFF, true}};
  for (const auto& c : cases) {
    CBorrowedStreamBuf buffer(&c.byte, 1);
    CIStream in(buffer);
    bool value = !c.value;
    in >> value;
    EXPECT_EQ(value, c.value) << int(c.byte);
  }
}

// The three error codes, where each leaves the position, and what is logged.
TEST(StreamReader, ErrorsCodesPositionsAndNotices) {
  corekit::LogCapture capture;
  {  // A fixed read past the end: code 1, position unchanged, nothing logged.
    const std::uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    CBorrowedStreamBuf buffer(bytes, 6);
    CIStream in(buffer);
    in.SetPosition(4);
    int value = 0;
    try {
      in >> value;
      FAIL() << "no error";
    } catch (const stream_error& e) {
      EXPECT_EQ(e.code, 1);
    }
    EXPECT_EQ(in.Position(), 4u);
    EXPECT_FALSE(capture.Contains("stream out of range"));
  }
  {  // A string without its terminator: code 1 with the Skip notice.
    const std::uint8_t bytes[] = {3, 0, 0, 0, 0x61, 0x62, 0x63};
    CBorrowedStreamBuf buffer(bytes, sizeof bytes);
    CIStream in(buffer);
    std::string text;
    try {
      in >> text;
      FAIL() << "no error";
    } catch (const stream_error& e) {
      EXPECT_EQ(e.code, 1);
    }
    EXPECT_TRUE(capture.Contains("stream out of range in Skip()"));
  }
  {  // A string whose terminator byte is not 0: code 2, past text and terminator.
    const std::uint8_t bytes[] = {3, 0, 0, 0, 0x61, 0x62, 0x63, 0x21};
    CBorrowedStreamBuf buffer(bytes, sizeof bytes);
    CIStream in(buffer);
    std::string text = "kept";
    try {
      in >> text;
      FAIL() << "no error";
    } catch (const stream_error& e) {
      EXPECT_EQ(e.code, 2);
    }
    EXPECT_EQ(in.Position(), 8u);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(capture.Contains("invalid string"));
  }
  {  // A length field far past the end never reads past it.
    const std::uint8_t bytes[] = {0xF0, 0xFF, 0xFF, 0xFF, 0x61};
    CBorrowedStreamBuf buffer(bytes, sizeof bytes);
    CIStream in(buffer);
    CDynamicStreamBuf blob(8);
    EXPECT_THROW(in >> blob, stream_error);
    EXPECT_EQ(blob.Size(), 0u);
  }
  {  // A write past a borrowed buffer: code 3, logged critical, nothing written.
    std::uint8_t bytes[4] = {0, 0, 0, 0};
    CBorrowedStreamBuf buffer(bytes, 4);
    COStream out(buffer);
    out << static_cast<short>(0x0102);
    try {
      out << 0x7F7F7F7F;
      FAIL() << "no error";
    } catch (const stream_error& e) {
      EXPECT_EQ(e.code, 3);
    }
    EXPECT_EQ(out.Position(), 2u);
    EXPECT_EQ(bytes[2], 0);
    bool logged = false;
    for (const auto& line : capture.Lines()) logged |= line.level == 300 && line.text == "borrowed buffer overflow\n";
    EXPECT_TRUE(logged);
  }
}

// Texts are written and read up to their first 0 byte whatever its place,
// also where a short text is tested a word at a time.
// Positions near the 32-bit end: a value that would pass it fails instead
// of wrapping round to the block's first bytes.
TEST(Streams, PositionsNearThe32BitEndNeverWrap) {
  {  // Reader: fixed values, a text and a skip past the end, position kept.
    const std::uint8_t bytes[8] = {1, 0, 0, 0, 0x61, 0, 0, 0};
    CBorrowedStreamBuf buffer(bytes, sizeof bytes);
    CIStream in(buffer);
    const std::function<void()> reads[] = {
        [&] {
          std::uint64_t v = 0;
          in >> v;
        },
        [&] {
          std::uint32_t v = 0;
          in >> v;
        },
        [&] {
          std::string text;
          in >> text;
        },
        [&] { in.Skip(8); },
    };
    for (const auto& read : reads) {
      in.SetPosition(0xFFFFFFFCu);
      EXPECT_THROW(read(), stream_error);
      EXPECT_EQ(in.Position(), 0xFFFFFFFCu);
      EXPECT_EQ(in.Remaining(), 0u);
    }
    in.SetPosition(0);
    std::uint32_t first = 0;
    in >> first;
    EXPECT_EQ(first, 1u);
  }
  {  // Writer: a value past the end throws code 1 and leaves the bytes alone.
    CDynamicStreamBuf buffer(16);
    COStream out(buffer);
    out << std::uint32_t{7};
    out.SetPosition(0xFFFFFFFEu);
    try {
      out << std::uint32_t{9};
      FAIL() << "no error";
    } catch (const stream_error& e) {
      EXPECT_EQ(e.code, 1);
    }
    EXPECT_EQ(buffer.Size(), 4u);
    EXPECT_EQ(buffer.Data()[0], 7);
  }
}

TEST(StreamText, EveryLengthAndPlaceOfTheFirstZero) {
  for (std::uint32_t n = 0; n <= 70; ++n) {
    for (std::uint32_t zero = 0; zero <= n; ++zero) {
      std::string text;
      for (std::uint32_t i = 0; i < n; ++i) text += static_cast<char>(i == zero ? 0 : 'a' + i % 26);
      if (zero + 1 < n) text[n - 1] = '\0';  // a later 0 byte changes nothing
      Bytes expected = {static_cast<std::uint8_t>(zero), 0, 0, 0};
      expected.insert(expected.end(), text.begin(), text.begin() + zero);
      expected.push_back(0);
      ASSERT_EQ(Written([&](COStream& o) { o << text; }), expected) << n << " " << zero;

      // Read back from a text that holds the 0 byte itself.
      Bytes stored = {static_cast<std::uint8_t>(n), 0, 0, 0};
      stored.insert(stored.end(), text.begin(), text.end());
      stored.push_back(0);
      CBorrowedStreamBuf buffer(stored.data(), static_cast<std::uint32_t>(stored.size()));
      CIStream in(buffer);
      std::string back = "old";
      in >> back;
      ASSERT_EQ(back, text.substr(0, zero)) << n << " " << zero;
      EXPECT_EQ(in.Remaining(), 0u);
    }
  }
}

// Where a failed text read leaves the position: after the length when the
// bytes are missing, after the bytes when only the 0 byte is.
TEST(StreamText, PositionAfterAFailedRead) {
  const struct {
    Bytes bytes;
    std::uint32_t position;
  } cases[] = {
      {{5, 0, 0, 0, 0x61, 0x62}, 4},
      {{2, 0, 0, 0, 0x61, 0x62}, 6},
      {{0, 0, 0, 0}, 4},
      {{1, 0}, 0},
  };
  for (const auto& c : cases) {
    CBorrowedStreamBuf buffer(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
    CIStream in(buffer);
    const char* text = nullptr;
    EXPECT_THROW(in.ReadCString(text), stream_error);
    EXPECT_EQ(in.Position(), c.position) << c.bytes.size();
  }
}

TEST(StreamReader, ByteBufferReadReplacesTheContent) {
  const auto text = [](const CDynamicStreamBuf& b) {
    return std::string(reinterpret_cast<const char*>(b.Data()), b.Size());
  };
  CDynamicStreamBuf source(16);
  COStream out(source);
  CDynamicStreamBuf two(8);
  two.Write("xy", 0, 2);
  out << two << CDynamicStreamBuf(8);
  CIStream in(source);
  CDynamicStreamBuf destination(8);
  destination.Write("abcdef", 0, 6);
  // A shorter read into a longer old content leaves none of the old tail.
  in >> destination;
  EXPECT_EQ(text(destination), "xy");
  // An empty one leaves the buffer empty.
  in >> destination;
  EXPECT_EQ(destination.Size(), 0u);
  // A length past the end keeps the old content whole.
  destination.Write("abcdef", 0, 6);
  const std::uint8_t cut[] = {3, 0, 0, 0, 'p', 'q'};
  CBorrowedStreamBuf short_source(cut, sizeof cut);
  CIStream short_in(short_source);
  EXPECT_THROW(short_in >> destination, stream_error);
  EXPECT_EQ(text(destination), "abcdef");
}

// A reader takes the buffer in at each statement of values: between two,
// the buffer may be written on, grow (its block moving) or be cleared, and
// the next statement reads it as it stands; a statement that reads the
// buffer into itself leaves the reader bounded by what it holds now.
TEST(StreamReader, EachStatementReadsTheBufferAsItStands) {
  CDynamicStreamBuf buffer(8);
  CIStream in(buffer);
  {
    COStream out(buffer);
    out << 1;
  }
  int a = 0, b = 0;
  in >> a;
  EXPECT_THROW(in >> b, stream_error);
  {
    COStream out(buffer);
    out.SetPosition(4);
    out << 2 << std::string(100, 'x');  // grows the block from 8 bytes
    // The live writer's bytes count as soon as its statement ended.
    std::string text;
    in >> b >> text;
    EXPECT_EQ(a + b, 3);
    EXPECT_EQ(text, std::string(100, 'x'));
  }
  buffer.Clear();
  in.SetPosition(0);
  EXPECT_THROW(in >> a, stream_error);
  EXPECT_EQ(in.Position(), 0u);

  CDynamicStreamBuf nested(8);
  nested.Write("ab", 0, 2);
  {
    COStream out(buffer);
    out << nested << 7;
  }
  // The buffer read into itself holds "ab" alone afterwards: the 7 after it
  // is gone, also for the rest of the statement.
  a = 0;
  EXPECT_THROW(in >> buffer >> a, stream_error);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(in.Position(), 6u);
  EXPECT_EQ(buffer.Size(), 2u);
}

// A live writer's bytes count in the buffer's size once each statement of
// values ends, whatever moves the writer or the buffer makes meanwhile.
TEST(StreamWriter, TheBufferCountsALiveWritersBytes) {
  {  // Statement by statement, a growth half-way keeping the values before
    // it, and a reader sees them.
    CDynamicStreamBuf buffer(8);
    COStream out(buffer);
    out << 1;
    EXPECT_EQ(buffer.Size(), 4u);
    out << 2 << std::string(100, 'x');
    EXPECT_EQ(buffer.Size(), 113u);
    CIStream in(buffer);
    int a = 0, b = 0;
    std::string text;
    in >> a >> b >> text;
    EXPECT_EQ(a + b, 3);
    EXPECT_EQ(text.size(), 100u);
  }
  {  // Moving back keeps what was written; Clear forgets it until more comes.
    CDynamicStreamBuf buffer(16);
    COStream out(buffer);
    out << 1 << 2 << 3;
    out.SetPosition(4);
    out << 9;
    EXPECT_EQ(buffer.Size(), 12u);
    buffer.Clear();
    EXPECT_EQ(buffer.Size(), 0u);
    out << 7;
    EXPECT_EQ(buffer.Size(), 12u);
  }
  {  // Two writers: the further one's end counts, and each ends alike.
    CDynamicStreamBuf buffer(64);
    COStream first(buffer);
    first << 1;
    {
      COStream second(buffer);
      second.SetPosition(20);
      second << 2;
      EXPECT_EQ(buffer.Size(), 24u);
    }
    first << 3;
    EXPECT_EQ(buffer.Size(), 24u);
  }
}

// A live writer holds the buffer's block: it moves only for a write of the
// one live writer; anything else that would move it is refused whole.
TEST(StreamWriter, ALiveWriterHoldsTheBlock) {
  corekit::LogCapture capture;
  const std::string big(200, 'b');
  {  // A direct write that would grow the block: stream_error 4, logged.
    CDynamicStreamBuf buffer(16);
    COStream out(buffer);
    out << 5;
    try {
      buffer.Write(big.data(), 4, 200);
      FAIL() << "no error";
    } catch (const stream_error& e) {
      EXPECT_EQ(e.code, stream_error::kLiveWriter);
    }
    EXPECT_EQ(buffer.Capacity(), 16u);
    EXPECT_EQ(buffer.Size(), 4u);
    EXPECT_TRUE(capture.Contains("stream buffer grown under a live writer"));
    out << big;  // the writer itself may grow it
    EXPECT_EQ(buffer.Size(), 209u);
  }
  {  // With two writers live, neither grows it; within the block both write.
    // A statement refused half-way counts the values before the refusal.
    CDynamicStreamBuf buffer(16);
    COStream first(buffer);
    COStream second(buffer);
    first << 1;
    second.SetPosition(4);
    second << 2;
    EXPECT_THROW(second << 3 << big, stream_error);
    EXPECT_EQ(buffer.Size(), 12u);
    EXPECT_EQ(second.Position(), 12u);
    EXPECT_EQ(buffer.Capacity(), 16u);
  }
  {  // Free only forgets the bytes, after recording the assertion.
    CDynamicStreamBuf buffer(16);
    COStream out(buffer);
    out << 1;
    const std::uint8_t* block = buffer.Data();
    EXPECT_EQ(os::ConsoleTextOf([&] { buffer.Free(); }),
              "AssertFailed: , line: 0\nexpression: 0 && \"no live writer\"\n");
    EXPECT_EQ(buffer.Data(), block);
    EXPECT_EQ(buffer.Size(), 0u);
  }
  {  // Moving from or into a buffer a writer is live on copies the bytes.
    CDynamicStreamBuf source(16);
    COStream out(source);
    out << 1 << 2;
    const std::uint8_t* block = source.Data();
    CDynamicStreamBuf moved(std::move(source));
    EXPECT_EQ(moved.Size(), 8u);
    EXPECT_EQ(source.Data(), block);
    out << 3;
    EXPECT_EQ(source.Size(), 12u);
    CDynamicStreamBuf other(16);
    other.Write("abc", 0, 3);
    source = std::move(other);
    EXPECT_EQ(source.Data(), block);
    EXPECT_EQ(source.Size(), 3u);
  }
}

TEST(BorrowedStreamBuf, FreeRecordsTheAssertion) {
  const std::uint8_t bytes[1] = {0};
  CBorrowedStreamBuf buffer(bytes, 1);
  EXPECT_EQ(os::ConsoleTextOf([&] { buffer.Free(); }),
            "AssertFailed: , line: 0\nexpression: 0 && \"borrowed, no free\"\n");
  EXPECT_NE(buffer.At(0, 1), nullptr);
}

}  // namespace
