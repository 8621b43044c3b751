/*
 * Reads a stage's lens flare from XML into the record the renderer uses. The declared element
 * count is settled first, then the element array and the two name vectors are sized to it, and
 * only then are the children read, because the elements keep raw pointers into those strings. The
 * environment values follow, and valid turns true only at the end, so an early return leaves it
 * false.
 */
#include "stage/player/lens_flare.h"

#include <algorithm>
#include <memory>

#include "core/log/log.h"
#include "core/text/str_to_number.h"
#include "vfs/vfs.h"
#include "xml/ru_xml.h"

namespace KOV_CLIENT {

namespace {

constexpr const char* kDefaultMaterial = "../resources/media/shaders/halo_default.xml";

// atof and atoi of an attribute; a missing one leaves the value.
void ReadFloat(const RuXmlElement* element, const char* name, float* out) {
  if (const char* text = element != nullptr ? element->Attribute(name) : nullptr) {
    *out = static_cast<float>(g_LeadingNumberOrZero<double>(text));
  }
}
void ReadInt(const RuXmlElement* element, const char* name, int* out) {
  if (const char* text = element != nullptr ? element->Attribute(name) : nullptr) {
    *out = g_LeadingNumberOrZero<int>(text);
  }
}

}  // namespace

bool LensFlareSettings::ReadHalo(RuXmlElement* halo) {
  valid = false;
  RuXmlElement* para = halo != nullptr ? halo->FirstChildElement("LensPara") : nullptr;
  if (para == nullptr) return false;
  // A missing attribute leaves count as it was, 0 on a new object, which the next test turns away.
  ReadInt(para, "LensFlareNums", &count);
  if (count < 1) return false;
  // The count comes from a downloadable file and sizes the array.
  count = std::min(count, kMaxLensFlareElements);

  ownedElements = std::make_unique<ZARO::LensFlareElement[]>(static_cast<std::size_t>(count));
  elements = ownedElements.get();
  // Both vectors get their full size before the loop: growing them later could move the strings
  // and leave the stored c_str pointers dangling.
  materialNames.resize(static_cast<std::size_t>(count));
  typeNames.resize(static_cast<std::size_t>(count));

  int i = 0;
  // Stops at whichever ends first: with a count of 3 and five children the last two are ignored,
  // and a declared 100 has been cut to 64. An incomplete child still uses up its slot.
  for (RuXmlElement* child = para->FirstChildElement("LensFlareElement"); child != nullptr && i < count;
       child = child->NextSiblingElement("LensFlareElement"), ++i) {
    ZARO::LensFlareElement& element = elements[i];
    const char* size = child->Attribute("LensFlareSize");
    const char* distance = child->Attribute("LensFlareDis");
    const char* type = child->Attribute("LensFlareType");
    if (size != nullptr && distance != nullptr && type != nullptr) {
      element.size = static_cast<float>(g_LeadingNumberOrZero<double>(size));
      element.distance = static_cast<float>(g_LeadingNumberOrZero<double>(distance));
      typeNames[i] = type;
      const char* material = child->Attribute("LensFlareMat");
      // A refused name is then handled like a missing one, so the element gets the default
      // material.
      if (material != nullptr && !VFS::IsStoreName(material)) {
        g_Log<LogCat::SystemLog, LogLevel::warning>("[LensFlareSettings::ReadHalo] material name refused: ", material);
        material = nullptr;
      }
      materialNames[i] = material != nullptr ? material : kDefaultMaterial;
      element.type = typeNames[i].c_str();
      element.material = materialNames[i].c_str();
    }
    const RuXmlElement* colour = child->FirstChildElement("LensFlareColor");
    ReadFloat(colour, "R", &element.red);
    ReadFloat(colour, "G", &element.green);
    ReadFloat(colour, "B", &element.blue);
    ReadFloat(colour, "A", &element.alpha);
  }

  if (const RuXmlElement* environment = para->FirstChildElement("LensEnvElement")) {
    ReadFloat(environment, "MinAngle", &minAngle);
    ReadFloat(environment, "MaxAngle", &maxAngle);
    ReadFloat(environment, "AngleDamping", &angleDamping);
    ReadFloat(environment, "RangeDamping", &rangeDamping);
    ReadInt(environment, "MaxRange", &maxRange);
    const RuXmlElement* sun = environment->FirstChildElement("SunPos");
    ReadFloat(sun, "X", &sunPositionRead[0]);
    ReadFloat(sun, "Y", &sunPositionRead[1]);
    ReadFloat(sun, "Z", &sunPositionRead[2]);
    // All three are copied, so an axis missing from "SunPos" carries its earlier value, 0 at
    // first.
    std::copy(std::begin(sunPositionRead), std::end(sunPositionRead), sunPosition);
  }
  valid = true;
  return true;
}

}  // namespace KOV_CLIENT
