#include <constants>
uniform highp sampler2D uPath;

vec4 pathTexel(int i) {
  return texelFetch(uPath, ivec2(i % pathRowTexels, i / pathRowTexels), 0);
}
/* (x, y, nx, ny) of sample i of the path starting at texel base. */
vec4 pathPoint(int base, int i) { return pathTexel(base + i * texelsPerSample); }
/* (radius, distance, time, 0) of sample i. */
vec4 pathMeasure(int base, int i) { return pathTexel(base + i * texelsPerSample + 1); }

/* The last sample index in [0, last] whose distance is at most d (0 when none). */
int pathIndexAt(int base, int last, float d) {
  int lo = 0;
  int hi = last;
  if (pathMeasure(base, last).y <= d) return last;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (pathMeasure(base, mid).y <= d) lo = mid; else hi = mid;
  }
  return lo;
}

/* The last sample index whose time plus lag is at most r, or -1 when none is shown yet. */
int pathShownUpTo(int base, int count, float r, float lag) {
  if (count <= 0 || pathMeasure(base, 0).z + lag > r) return -1;
  int lo = 0;
  int hi = count;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (pathMeasure(base, mid).z + lag <= r) lo = mid; else hi = mid;
  }
  return lo;
}

/* The blended sample at distance d over samples 0 to last: point (x, y, nx, ny) and measure (radius, distance, time). */
void pathSampleAt(int base, int last, float d, out vec4 point, out vec3 measure) {
  vec4 m0 = pathMeasure(base, 0);
  vec4 mLast = pathMeasure(base, last);
  if (d <= m0.y) { point = pathPoint(base, 0); measure = vec3(m0.x, m0.y, m0.z); return; }
  if (d >= mLast.y) { point = pathPoint(base, last); measure = vec3(mLast.x, mLast.y, mLast.z); return; }
  int i = pathIndexAt(base, last, d);
  int j = min(i + 1, last);
  vec4 a = pathPoint(base, i);
  vec4 b = pathPoint(base, j);
  vec4 ma = pathMeasure(base, i);
  vec4 mb = pathMeasure(base, j);
  float span = mb.y - ma.y;
  float f = span > 0.0 ? (d - ma.y) / span : 0.0;
  vec2 n = mix(a.zw, b.zw, f);
  float len = length(n);
  n = len > 0.0 ? n / len : a.zw;
  point = vec4(mix(a.xy, b.xy, f), n);
  measure = vec3(mix(ma.x, mb.x, f), d, mix(ma.z, mb.z, f));
}
