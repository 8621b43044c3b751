#include "game_command/body_transform.h"

#include <algorithm>

#include "game_command/command_event.h"
#include "game_command/game_command.h"

namespace KOV_CLIENT {

namespace {

// The parameter's byte for position i: its little-endian bytes in turn.
std::uint8_t Key(std::uint32_t parameter, std::uint32_t i) {
  return static_cast<std::uint8_t>(parameter >> (8 * (i % 4)));
}

std::uint8_t RotateLeft(std::uint8_t b, unsigned r) {
  r &= 7;
  return static_cast<std::uint8_t>(r == 0 ? b : (b << r) | (b >> (8 - r)));
}

std::uint8_t RotateRight(std::uint8_t b, unsigned r) { return RotateLeft(b, 8 - (r & 7)); }

// Mode 1, its own inverse: each byte XORed with the top byte of a linear
// congruential sequence that starts at the parameter.
void KeystreamXor(std::uint32_t parameter, std::uint8_t* b, std::uint32_t n) {
  std::uint32_t x = parameter;
  for (std::uint32_t i = 0; i < n; ++i) {
    x = x * 1664525u + 1013904223u;
    b[i] ^= static_cast<std::uint8_t>(x >> 24);
  }
}

// Mode 5's mirror, its own inverse.
void XorKey(std::uint32_t parameter, std::uint8_t* b, std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i) b[i] ^= Key(parameter, i);
}

}  // namespace

void ApplySendTransform(std::uint32_t mode, std::uint32_t parameter, std::uint8_t* b, std::uint32_t n) {
  switch (mode) {
    case 1: KeystreamXor(parameter, b, n); break;
    case 2:
      for (std::uint32_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(b[i] + Key(parameter, i) + i);
      break;
    case 3:
      for (std::uint32_t i = 0; i < n; ++i) b[i] = RotateLeft(b[i] ^ Key(parameter, i), Key(parameter, 0) + i);
      break;
    case 4: {
      std::uint8_t previous = 0x5A;
      for (std::uint32_t i = 0; i < n; ++i) {
        b[i] ^= static_cast<std::uint8_t>(previous + Key(parameter, i));
        previous = b[i];
      }
      break;
    }
    case 5:
      std::reverse(b, b + n);
      XorKey(parameter, b, n);
      break;
    default: break;
  }
}

void ApplyReceiveTransform(std::uint32_t mode, std::uint32_t parameter, std::uint8_t* b, std::uint32_t n) {
  switch (mode) {
    case 1: KeystreamXor(parameter, b, n); break;
    case 2:
      for (std::uint32_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(b[i] - Key(parameter, i) - i);
      break;
    case 3:
      for (std::uint32_t i = 0; i < n; ++i) b[i] = RotateRight(b[i], Key(parameter, 0) + i) ^ Key(parameter, i);
      break;
    case 4: {
      std::uint8_t previous = 0x5A;
      for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t sent = b[i];
        b[i] ^= static_cast<std::uint8_t>(previous + Key(parameter, i));
        previous = sent;
      }
      break;
    }
    case 5:
      XorKey(parameter, b, n);
      std::reverse(b, b + n);
      break;
    default: break;
  }
}

// The flag tells which form the body is in, so that a body is transformed
// once and turned back only when it was transformed.

void GameCommandBase::OnSendTransform(bool transform, std::uint32_t mode, std::uint32_t parameter,
                                      GLEvent_GameCommand* event) {
  if (!transform || event == nullptr || event->IsTransformed()) return;
  CDynamicStreamBuf& body = event->Body();
  ApplySendTransform(mode, parameter, body.Data(), body.Size());
  event->SetTransformed(true);
}

void GameCommandBase::OnReceiveTransform(bool transform, std::uint32_t mode, std::uint32_t parameter,
                                         GLEvent_GameCommand* event) {
  if (!transform || event == nullptr || !event->IsTransformed()) return;
  CDynamicStreamBuf& body = event->Body();
  ApplyReceiveTransform(mode, parameter, body.Data(), body.Size());
  event->SetTransformed(false);
}

}  // namespace KOV_CLIENT
