/*
 * Holds the GLSL text for meshes, sky, particles and lines as constant vertex and fragment pairs.
 * No text carries a version line, so a header has to go in front before compiling. The lit and
 * particle fragment stages begin with the shared fog functions, so both need the same camera and
 * fog uniforms set; the sky and lines take no fog. Attribute locations and uniform names are the
 * contract with the drawing code, so a change here needs the matching change there.
 */
#include "platform/render/gl_shaders.h"

namespace mm::shaders {

// The fog shared by lit surfaces and particles: uFog is where it starts and one over the distance in
// which it thickens, so a pixel divides nothing.
#define MM_FOG                                                                   \
  "uniform vec3 uCameraPos;\n"                                                   \
  "uniform vec3 uFogColor;\n"                                                    \
  "uniform vec2 uFog;\n"                                                         \
  "vec3 fogAt(vec3 c, float distance) {\n"                                       \
  "  return mix(c, uFogColor, clamp((distance - uFog.x) * uFog.y, 0.0, 1.0));\n" \
  "}\n"                                                                          \
  "vec3 applyFog(vec3 c, vec3 worldPos) { return fogAt(c, length(worldPos - uCameraPos)); }\n"

// Locations 2 to 9 take one instance's data: four model columns, the colour, then three normal
// columns. The normal matrix keeps normals perpendicular under uneven scale: a mesh stretched by 2
// along x has its normal's x halved. The result is not of unit length, so the fragment stage
// normalises it.
constexpr std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
// The inverse transpose of the model's rotation and scale, worked out once per instance.
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
flat out vec4 vColor;  // one colour an instance: nothing to interpolate
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = iColor;
  gl_Position = uViewProj * world;
}
)";

// uSunDir points away from the sun and must have unit length. The wrapped light is full at facing
// 1, about 0.23 edge-on and zero from -0.3 down, while the step drops the highlight on surfaces
// turned from the sun. A squared length times its inverse root gives the distance without a second
// root. A point light of range 10 has w = 0.1, so at distance 5 fall is 0.5 and its strength 0.25;
// the 1e-8 floor avoids dividing by zero at the light itself. Fog changes the colour but leaves
// alpha alone.
constexpr std::string_view kLitFragment = MM_FOG R"(
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
#ifdef MM_POINT_LIGHTS
// Each light's position and one over its range.
uniform vec4 uLightPosRange[MM_POINT_LIGHTS];
uniform vec3 uLightColor[MM_POINT_LIGHTS];
#endif
in vec3 vWorldPos;
in vec3 vNormal;
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toSun = -uSunDir;
  float facing = dot(n, toSun);
  // Wrapped diffuse keeps the unlit side soft instead of black.
  float wrap = clamp((facing + 0.3) / 1.3, 0.0, 1.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  // One square root for the view direction and the fog's distance.
  vec3 toEye = uCameraPos - vWorldPos;
  float eyeSquared = dot(toEye, toEye);
  float inverseEye = inversesqrt(eyeSquared);
  float spec = max(dot(n, normalize(toSun + toEye * inverseEye)), 0.0);
  spec *= spec;  // to the 32nd by squaring: a software renderer's pow is a logarithm and an exponential
  spec *= spec;
  spec *= spec;
  spec *= spec;
  spec *= spec;
  vec3 light = ambient + uSunColor * wrap;
  vec3 highlight = uSunColor * (spec * 0.25) * step(0.0, facing);
#ifdef MM_POINT_LIGHTS
  // A loop of a fixed length, unrolled by the compiler; one inverse square root a light for its distance
  // and its direction.
  for (int i = 0; i < MM_POINT_LIGHTS; ++i) {
    vec3 d = uLightPosRange[i].xyz - vWorldPos;
    float squared = max(dot(d, d), 1e-8);
    float inverse = inversesqrt(squared);
    float fall = clamp(1.0 - squared * inverse * uLightPosRange[i].w, 0.0, 1.0);
    light += uLightColor[i] * (fall * fall * max(dot(n, d) * inverse, 0.0));
  }
#endif
  vec3 c = vColor.rgb * light + highlight;
  fragColor = vec4(fogAt(c, eyeSquared * inverseEye), vColor.a);
}
)";

// Looping over no lights at all still took a software renderer a third of its frame, so frames without
// point lights use a build of the shader without the loop, and each number of lights a build of its own.
const Source kLit{"lit", kLitVertex, kLitFragment};
// The defines stop after a space so that a count can be appended: "3" makes three-element arrays
// and three loop turns. A line break must follow the count, because the fragment text starts
// straight with a uniform declaration that would otherwise become part of the macro.
const Source kLitPointLights{"lit with point lights", kLitVertex, kLitFragment, "#define MM_POINT_LIGHTS "};

// Needs no vertex buffer: vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3). The
// depth comes out as exactly 1, so over a depth buffer cleared to 1 the test must accept equal
// values. Below the horizon the ground colour is reached in full at up = -0.25.
const Source kSky{"sky",
                  R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  // One triangle that covers the screen, on the far plane: drawn after the opaque meshes, the depth test
  // leaves it only what they did not cover.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // The view ray through each corner; across the screen it changes linearly, so the pixels only normalise it.
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)",
                  R"(
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
in vec3 vDir;
layout(location = 0) out vec4 fragColor;
void main() {
  float up = normalize(vDir).y;
  vec3 c = up >= 0.0 ? mix(uHorizon, uZenith, pow(up, 0.6)) : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)"};

// The quad is spread along the camera's right and up vectors, so it faces the viewer. Corners at
// 0.5 either way make iPosSize.w the disc's full width. Alpha holds to half the radius, is halved
// at 0.75 and reaches zero at the rim, where the discard drops the quad's corners.
const Source kParticle{"particle",
                       R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
  vec3 world = iPosSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPosSize.w;
  vCorner = aCorner * 2.0;
  vColor = iColor;
  vWorldPos = world;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)",
                       MM_FOG R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorldPos;
layout(location = 0) out vec4 fragColor;
void main() {
  float alpha = vColor.a * (1.0 - smoothstep(0.5, 1.0, length(vCorner)));
  if (alpha <= 0.0) discard;
  fragColor = vec4(applyFog(vColor.rgb, vWorldPos), alpha);
}
)"};

// Positions are already in world space, as no model matrix is applied. Colour is per vertex, so it
// blends along a line whose ends differ.
const Source kLine{"line",
                   R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)",
                   R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)"};

#undef MM_FOG

}  // namespace mm::shaders
