// Random bytes as the scene window's configuration file, read into a
// scene's configured values: a value is the file's only when finite, the
// limits follow the bounds read, and a file that does not parse leaves every
// default. The same bytes as a name through the path utilities the scene's
// stage uses: the slash spelling keeps every byte but the backslashes and is
// stable, a stem holds no separator.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/registry/rumo_registry_access.h"
#include "core/text/path_text.h"
#include "ui_scene/tui_scene.h"
#include "xml/config/xml_config_reader.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Setup {
  Setup()
      : path((std::filesystem::temp_directory_path() / ("fuzz_scene_config_" + std::to_string(::getpid()) + ".xml"))
                 .string()) {
    // A value that is not finite logs a warning; the fuzzer would spend its time writing them.
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
  }
  ~Setup() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  std::string path;
};

bool Finite(const KOVVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Setup setup;
  std::ofstream(setup.path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  KOV_CLIENT::TUIScene scene;
  const KOV_CLIENT::TUIScene defaults;
  if (XmlConfigReaderPtr reader{CreateXmlConfigReader(setup.path.c_str())}) scene.ApplyConfig(*reader);
  Check(Finite(scene.m_actorPos) && Finite(scene.m_actorScale) && Finite(scene.m_cameraPos) &&
        Finite(scene.m_cameraLookAt));
  for (const float value : {scene.m_rightDragFactor, scene.m_heightMax, scene.m_heightMin, scene.m_leftDragFactorX,
                            scene.m_leftDragFactorY, scene.m_wheelFactor, scene.m_zoomMax, scene.m_zoomMin})
    Check(std::isfinite(value));
  Check(scene.m_configLimits[0] == scene.m_heightMax && scene.m_configLimits[1] == scene.m_heightMin &&
        scene.m_configLimits[2] == scene.m_zoomMax && scene.m_configLimits[3] == scene.m_zoomMin);
  // Nothing else of the scene is configured.
  Check(scene.m_fixedFov == defaults.m_fixedFov && scene.m_cameraName == defaults.m_cameraName &&
        scene.m_orbitSpeed == defaults.m_orbitSpeed && scene.m_wheelEnabled == defaults.m_wheelEnabled);

  const std::string name(reinterpret_cast<const char*>(data), size);
  const std::string slashed = normalizeSlashes(name);
  Check(slashed.size() == name.size() && slashed.find('\\') == std::string::npos);
  Check(normalizeSlashes(slashed) == slashed);
  const std::string text(name.c_str());  // up to the first 0, as a C text
  const std::string stem = getFileStem(text.c_str());
  Check(stem.find('/') == std::string::npos && stem.find('\\') == std::string::npos);
  Check(stem.size() <= text.size());
  Check(isRelativePath(text.c_str()) == (text.compare(0, 2, "..") == 0));
  return 0;
}
