#pragma once
// The engine calls a path makes, read from the engine stand-in's journal of
// one run and made again by hand: the load tasks it starts and the calls
// each avatar makes of its model, each one direct call on models of the
// record's own, which wear what the avatars wear (the finished tasks are
// put on them, untimed, as the avatars put theirs on).
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/objects.h"
#include "engine/renderer.h"
#include "engine/skeleton.h"

namespace bench {

class RecordedEngineCalls {
 public:
  // Reads the entries of a journal; an avatar's model is known by its name
  // there, in the order the avatars first appear.
  explicit RecordedEngineCalls(const std::vector<std::string>& entries) {
    std::map<std::string, int, std::less<>> avatars;
    int adornment = -1;  // the index an adornment task goes to: the one last taken off
    int avatar = -1;     // tasks belong to the avatar whose calls come before them
    for (const std::string& entry : entries) {
      const std::size_t dot = entry.find('.'), open = entry.find('('), close = entry.rfind(')');
      if (dot == std::string::npos || open == std::string::npos || close == std::string::npos || dot > open) {
        ++left_out;
        continue;
      }
      const std::string_view object(entry.data(), dot);
      std::string_view operation(entry.data() + dot + 1, open - dot - 1);
      const std::vector<std::string> values = Split(std::string_view(entry).substr(open + 1, close - open - 1));
      Call call;
      if (object == "renderer") {
        if (operation == "CreateBodyPartTask" && values.size() == 5) {
          call = Make(Call::kBodyPartTask, avatar, Number(values[1]), values[0]);
          call.lod = {Number(values[2]), Number(values[3])};
          call.queue = Number(values[4]);
        } else if (operation == "CreateAdornmentTask" && values.size() == 4) {
          call = Make(Call::kAdornmentTask, avatar, adornment, values[0]);
          call.lod = {Number(values[1]), Number(values[2])};
          call.queue = Number(values[3]);
        } else {
          ++left_out;
          continue;
        }
        if (avatar < 0) {
          ++left_out;
          continue;
        }
        calls_.push_back(call);
        continue;
      }
      // "avatar7.channel2.PlayAction": the call of one of the model's channels.
      std::string_view model = object;
      int channel = -1;
      if (const std::size_t at = operation.find('.'); at != std::string_view::npos) {
        model = std::string_view(entry.data(), dot);
        if (operation.substr(0, 7) == "channel") channel = Number(operation.substr(7, at - 7));
        operation = operation.substr(at + 1);
      }
      const auto [at, added] = avatars.try_emplace(std::string(model), static_cast<int>(avatars.size()));
      avatar = at->second;
      if (channel >= 0 && operation == "PlayAction" && values.size() == 2) {
        Call play = Make(Call::kPlayAction, avatar, channel, values[0]);
        play.flag = values[1] == "1";
        calls_.push_back(play);
      } else if (channel >= 0 && operation == "SetPaused" && values.size() == 1) {
        Call pause = Make(Call::kSetPaused, avatar, channel, {});
        pause.flag = values[0] == "1";
        calls_.push_back(pause);
      } else if (channel >= 0) {
        ++left_out;
      } else if ((operation == "SetAdornmentHidden" || operation == "SetAdornmentAnimated" ||
                  operation == "SetLayerVisible") &&
                 values.size() == 2) {
        Call set = Make(operation == "SetAdornmentHidden"     ? Call::kAdornmentHidden
                        : operation == "SetAdornmentAnimated" ? Call::kAdornmentAnimated
                                                              : Call::kLayerVisible,
                        avatar, Number(values[0]), {});
        set.flag = values[1] == "1";
        calls_.push_back(set);
      } else if (operation == "SetSwitch" && values.size() == 1) {
        Call on = Make(Call::kSwitch, avatar, 0, {});
        on.flag = values[0] == "1";
        calls_.push_back(on);
      } else if (operation == "SetBoneScale" && values.size() == 4) {
        Call scale = Make(Call::kBoneScale, avatar, 0, values[0]);
        for (int i = 0; i < 3; ++i) scale.a[i] = Float(values[static_cast<std::size_t>(i) + 1]);
        calls_.push_back(scale);
      } else if (operation == "SetAdornmentResource" && values.size() == 2) {
        adornment = Number(values[0]);
        calls_.push_back(Make(Call::kAdornmentResource, avatar, adornment, values[1]));
      } else if (operation == "EnableShaderVector" && values.size() == 4) {
        Call shader = Make(values[0] == "part" ? Call::kPartShaderVector : Call::kAdornmentShaderVector, avatar,
                           Number(values[1]), values[2]);
        shader.flag = values[3] == "1";
        calls_.push_back(shader);
      } else if (operation == "SetColorFactors" && values.size() == 4) {
        Call colour = Make(Call::kColorFactors, avatar, 0, {});
        Floats(values[0], colour.a);
        Floats(values[1], colour.b);
        colour.intensity = Float(values[2]);
        colour.flag = values[3] == "1";
        calls_.push_back(colour);
      } else {
        ++left_out;
      }
    }
    avatar_count = static_cast<int>(avatars.size());
  }
  RecordedEngineCalls(const RecordedEngineCalls&) = delete;
  RecordedEngineCalls& operator=(const RecordedEngineCalls&) = delete;
  ~RecordedEngineCalls() { Release(nullptr); }

  // The calls made again: the tasks on renderer, the rest on models (one a
  // recorded avatar); the tasks are kept for Dress.
  void MakeAgain(ZARO::IRenderer* renderer, const std::vector<ZARO::IAvatarModel*>& models) {
    for (const Call& call : calls_) {
      ZARO::IAvatarModel* model = models[static_cast<std::size_t>(call.avatar)];
      switch (call.kind) {
        case Call::kBodyPartTask:
          tasks_.push_back(
              {renderer->CreateBodyPartTask(call.text.c_str(), call.index, call.lod, call.queue), model, -1});
          break;
        case Call::kAdornmentTask:
          tasks_.push_back({renderer->CreateAdornmentTask(call.text.c_str(), call.lod, call.queue), model, call.index});
          break;
        case Call::kAdornmentResource:
          model->SetAdornmentResource(call.index, call.text.empty() ? nullptr : call.text.c_str());
          break;
        case Call::kPartShaderVector: model->EnablePartShaderVector(call.index, call.text.c_str(), call.flag); break;
        case Call::kAdornmentShaderVector:
          model->EnableAdornmentShaderVector(call.index, call.text.c_str(), call.flag);
          break;
        case Call::kColorFactors: model->SetColorFactors(call.a, 4, call.b, 4, call.intensity, call.flag); break;
        case Call::kAdornmentHidden: model->SetAdornmentHidden(call.index, call.flag); break;
        case Call::kAdornmentAnimated: model->SetAdornmentAnimated(call.index, call.flag); break;
        case Call::kLayerVisible: model->SetLayerVisible(call.index, call.flag ? 1 : 0); break;
        case Call::kSwitch: model->SetSwitch(call.flag); break;
        case Call::kBoneScale: model->SetBoneScale(call.text.c_str(), call.a[0], call.a[1], call.a[2]); break;
        case Call::kPlayAction:
          if (ZARO::IActionChannel* channel = model->GetChannel(call.index))
            channel->PlayAction(call.text.c_str(), call.flag);
          break;
        case Call::kSetPaused:
          if (ZARO::IActionChannel* channel = model->GetChannel(call.index)) channel->SetPaused(call.flag);
          break;
      }
    }
  }
  // Untimed, once the engine has run the tasks: each one's piece put on its
  // model, then the task given back.
  void Release(ZARO::IRenderer* renderer) {
    for (const Task& task : tasks_) {
      if (renderer == nullptr || task.task == nullptr) continue;
      if (task.adornment < 0) {
        task.model->ApplyBodyPartTask(task.task);
      } else {
        task.model->ApplyAdornmentTask(task.adornment, task.task);
      }
      renderer->ReleaseTask(task.task);
    }
    tasks_.clear();
  }

  std::size_t Calls() const { return calls_.size(); }
  int avatar_count = 0;
  // Entries the record cannot make again (the by-hand work lacks them).
  int left_out = 0;

 private:
  struct Call {
    enum Kind {
      kBodyPartTask,
      kAdornmentTask,
      kAdornmentResource,
      kPartShaderVector,
      kAdornmentShaderVector,
      kColorFactors,
      kAdornmentHidden,
      kAdornmentAnimated,
      kLayerVisible,
      kSwitch,
      kBoneScale,
      kPlayAction,  // index: the channel
      kSetPaused,
    };
    Kind kind = kBodyPartTask;
    int avatar = 0;
    int index = 0;  // the position, adornment index or channel; a body part task's pet
    std::string text;
    ZARO::LodPair lod;
    int queue = 0;
    bool flag = false;
    float a[4] = {};  // a bone's scale in the first three
    float b[4] = {};
    float intensity = 0;
  };
  struct Task {
    ZARO::ITask* task;
    ZARO::IAvatarModel* model;
    int adornment;  // -1 for a body part
  };

  static Call Make(Call::Kind kind, int avatar, int index, std::string text) {
    Call call;
    call.kind = kind;
    call.avatar = avatar;
    call.index = index;
    call.text = std::move(text);
    return call;
  }
  // The journal's values, joined by ','; a "[...]" list is one value.
  static std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> values;
    std::string value;
    int depth = 0;
    for (const char c : text) {
      if (c == '[') ++depth;
      if (c == ']') --depth;
      if (c == ',' && depth == 0) {
        values.push_back(value);
        value.clear();
      } else {
        value.push_back(c);
      }
    }
    values.push_back(value);
    return values;
  }
  static int Number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
  static float Float(std::string_view text) {
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
  // "[1 1 1 1]" into four floats.
  static void Floats(std::string_view text, float* out) {
    const char* p = text.data() + (text.empty() ? 0 : 1);
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4 && p < end; ++i) {
      const auto read = std::from_chars(p, end, out[i]);
      p = read.ptr + 1;
    }
  }

  std::vector<Call> calls_;
  std::vector<Task> tasks_;
};

}  // namespace bench
