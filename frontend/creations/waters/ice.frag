precision highp float;
#include <partFragment>
flat in vec4 vA;
flat in vec4 vStyle;
flat in float vKind;

void main() {
  float cover = vKind == 0.0 ? 1.0 : discCover(length(vPos - vA.xy), vA.z, vPx);
  paint(over(vec4(0.0), vStyle.rgb, vStyle.a * cover));
}
