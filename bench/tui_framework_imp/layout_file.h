#pragma once
// The benchmarks' layout of controls windows: a root window and, under it,
// static texts, images, check boxes, edit boxes and buttons in turn, twenty
// a row, each with a group of four to six properties and every tenth
// caption Chinese. At 500 it is bench/data/layout_500.xml byte for byte.
#include <string>

namespace bench {

inline std::string LayoutOfControls(int controls) {
  static const char* const kTypes[] = {"TUIStaticText", "TUIImage", "TUICheckBox", "TUIEditBox", "TUIButton"};
  std::string out = "<Layout>\n<Widgets>\n<W Type=\"TUIWindow\" ID=\"root\">\n";
  for (int i = 1; i < controls; ++i)
    out += std::string("  <W Type=\"") + kTypes[(i - 1) % 5] + "\" ID=\"control_" + std::to_string(i) + "\"/>\n";
  out += "</W>\n</Widgets>\n<Groups>\n";
  out += "<root><Rect>0 600 800 0</Rect><ResourceID>bg_main</ResourceID><Show>true</Show></root>\n";
  for (int i = 1; i < controls; ++i) {
    const std::string name = "control_" + std::to_string(i);
    const int x = 40 * (i % 20), row = i / 20;
    out += "<" + name + "><Rect>" + std::to_string(x) + " " + std::to_string(22 + 24 * row) + " " +
           std::to_string(x + 38) + " " + std::to_string(24 * row) + "</Rect><ZLevel>" + std::to_string(i % 7) +
           "</ZLevel><ResourceID>res_" + std::to_string(i % 30) + "</ResourceID><Caption>" +
           (i % 10 == 0 ? std::string("确定 按钮") : "Caption " + name) + "</Caption>";
    if ((i - 1) % 5 == 0) out += "<Text>label " + name + "</Text><TextAlign_ST>1 1</TextAlign_ST>";
    if ((i - 1) % 5 == 4) out += "<Enable_BT>True</Enable_BT>";
    out += "</" + name + ">\n";
  }
  out += "</Groups>\n</Layout>\n";
  return out;
}

}  // namespace bench
