/*
 * Implements the vector, quaternion, matrix, colour, angle, smoothing and noise functions. Angles
 * are degrees at the interface and radians inside; matrices are stored as m[column][row] and
 * multiply column vectors, so in a product the right-hand factor acts first, as it does for
 * quaternions. Rotations pass through a 3x3 row-major form on the way to and from matrices.
 * Degenerate input such as a zero-length vector mostly gets a fixed result, such as zero or
 * identity, instead of a division by zero.
 */
#include "platform/core/math.h"

namespace mm {

Vec2 Vec2::Normalized() const {
  float len = Length();
  return len > kEpsilon ? *this / len : Vec2{};
}

Vec3 Vec3::Normalized() const {
  float len = Length();
  return len > kEpsilon ? *this / len : Vec3{};
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  return a + (b - a) * t;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float dist = d.Length();
  // Returns the target itself once it is within reach, so repeated calls land exactly on it; the
  // second test keeps the division below away from a zero distance.
  if (dist <= maxDelta || dist < kEpsilon) return target;
  return current + d / dist * maxDelta;
}

float Angle(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.SqrLength() * b.SqrLength());
  if (denom < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp.
  return std::acos(Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

// Dividing by the squared length lets the normal have any length: v = (1, 2, 0) with normal (0, 2,
// 0) gives 4 / 4 = 1 and leaves (1, 0, 0). A near-zero normal leaves v unchanged.
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
  float sqr = normal.SqrLength();
  if (sqr < kEpsilon) return v;
  return v - normal * (Dot(v, normal) / sqr);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  if (n.SqrLength() < kEpsilon) return Identity();
  // A quaternion holds half the angle: 90 degrees about the Y axis gives y = w = 0.7071.
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float x, float y, float z) {
  // The rightmost factor acts first: Z, then X, then Y, all about fixed axes. EulerAngles takes
  // the angles apart in this same order, so the two must change together.
  return AngleAxis(y, Vec3::Up()) * AngleAxis(x, Vec3::Right()) * AngleAxis(z, Vec3::Forward());
}

namespace {

// Rotation matrix rows of a unit quaternion.
struct Rot3 {
  float r[3][3];
};

// Holds for a unit quaternion only; another length would bring scale and distortion into the
// matrix.
Rot3 ToMatrix(Quat q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Each branch first finds one component that is well away from zero, with s four times that
// component, and divides the others by s. A half turn about Y has diagonal (-1, 1, -1) and trace
// -1, so the third branch runs with s = 4 and gives y = 1.
Quat FromMatrix(const Rot3& m) {
  const auto& r = m.r;
  float trace = r[0][0] + r[1][1] + r[2][2];
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25f * s};
  } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
    float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
    q = {0.25f * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
  } else if (r[1][1] > r[2][2]) {
    float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
    q = {(r[0][1] + r[1][0]) / s, 0.25f * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
  } else {
    float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
    q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25f * s, (r[1][0] - r[0][1]) / s};
  }
  return q.Normalized();
}

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself, which is turned into 0 to keep
  // the result below 360.
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < kEpsilon) return Identity();
  Vec3 r = Cross(up, f);
  // With up zero or parallel to the view direction the cross product vanishes. World up takes its
  // place, or world forward when the view is itself nearly vertical.
  if (r.SqrLength() < kEpsilon) r = Cross(std::fabs(f.y) < 0.99f ? Vec3::Up() : Vec3::Forward(), f);
  r = r.Normalized();
  Vec3 u = Cross(f, r);
  // The columns are the rotated X, Y and Z axes, so forward along +Z with up along +Y gives the
  // identity.
  Rot3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
  return FromMatrix(m);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  float d = Dot(a, b);
  if (d > 1.0f - kEpsilon) return Identity();
  // Opposite vectors have no cross product to turn about, so a perpendicular axis is built from X,
  // or from Y when a lies along X.
  if (d < -1.0f + kEpsilon) {
    Vec3 axis = Cross(Vec3::Right(), a);
    if (axis.SqrLength() < kEpsilon) axis = Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  return AngleAxis(std::acos(d) * kRad2Deg, Cross(a, b));
}

// In double: near straight up or down the cosine of the X angle is tiny, and float rounding (or a
// wide cut-off for the locked case) threw Y and Z off by tenths of a degree.
Vec3 Quat::EulerAngles() const {
  double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (len < kEpsilon) return {};
  double qx = x / len, qy = y / len, qz = z / len, qw = w / len;
  double r00 = 1 - 2 * (qy * qy + qz * qz), r02 = 2 * (qx * qz + qw * qy), r10 = 2 * (qx * qy + qw * qz);
  double r11 = 1 - 2 * (qx * qx + qz * qz), r12 = 2 * (qy * qz - qw * qx), r20 = 2 * (qx * qz - qw * qy);
  double r22 = 1 - 2 * (qx * qx + qy * qy);
  double cosX = std::hypot(r10, r11);
  // cosX is never negative, so X comes out within -90..90 before wrapping. Euler(100, 0, 0)
  // therefore reads back as (80, 180, 180): the same rotation in other numbers.
  double ex = std::atan2(-r12, cosX), ey, ez;
  if (cosX > 1e-9) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // With X at plus or minus 90 degrees, Y and Z turn about the same line and only their
    // combination is known; Z is set to 0 and Y takes the whole turn.
    ey = std::atan2(-r20, r00);
    ez = 0;
  }
  return {Wrap360(static_cast<float>(ex) * kRad2Deg), Wrap360(static_cast<float>(ey) * kRad2Deg),
          Wrap360(static_cast<float>(ez) * kRad2Deg)};
}

Quat Quat::Normalized() const {
  float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < kEpsilon) return Identity();
  return {x / len, y / len, z / len, w / len};
}

// The product applies o first and then this rotation.
Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives the same result as q * v * conjugate(q) with two cross products; the quaternion must have
// unit length.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped and the angle stays
  // within 0..180.
  float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float d = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Rotations less than about 3.6 degrees apart make sin(theta) too small to divide by well; a
  // straight blend, normalised afterwards, is close enough there.
  if (d > 0.9995f) {
    Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < kEpsilon) return to;
  // With 90 degrees to go and 30 allowed, t is 1/3; the cap at 1 stops at the target.
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

// Scales first, then rotates, then moves: each of the first three columns is a rotated axis times
// its scale, and the last is the position.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  Rot3 rm = ToMatrix(r);
  Mat4 out;
  float sc[3] = {s.x, s.y, s.z};
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) out.m[c][row] = rm.r[row][c] * sc[c];
    out.m[c][3] = 0;
  }
  out.m[3][0] = t.x;
  out.m[3][1] = t.y;
  out.m[3][2] = t.z;
  out.m[3][3] = 1;
  return out;
}

// Looks along +Z: w takes the view-space z, and after the division by w the near plane lands at
// depth -1 and the far plane at 1. The planes must differ and aspect must not be 0.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  Mat4 p;
  float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
  p.m[0][0] = f / aspect;
  p.m[1][1] = f;
  p.m[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
  p.m[2][3] = 1;
  p.m[3][2] = -2 * farPlane * nearPlane / (farPlane - nearPlane);
  p.m[3][3] = 0;
  return p;
}

// Maps the box to -1..1 on each axis, with the near plane at -1; opposite sides must not coincide.
// w needs no division here.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Mat4 p;
  p.m[0][0] = 2 / (right - left);
  p.m[1][1] = 2 / (top - bottom);
  p.m[2][2] = 2 / (farPlane - nearPlane);
  p.m[3][0] = -(right + left) / (right - left);
  p.m[3][1] = -(top + bottom) / (top - bottom);
  p.m[3][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return p;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

Vec4 Mat4::MultiplyPoint4(Vec3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2],
          m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3]};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  Vec4 v = MultiplyPoint4(p);
  // A point with w near 0 has no finite projection; it is returned undivided.
  float w = std::fabs(v.w) > kEpsilon ? v.w : 1.0f;
  return {v.x / w, v.y / w, v.z / w};
}

// Leaves out the translation column, as a direction has no position; scale still changes its
// length.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// Divides the transposed cofactors by the determinant. The flat index is column * 4 + row, and the
// same formulas would serve a row-major layout, since transposing and inverting can be swapped.
Mat4 Mat4::Inverse() const {
  const float* a = Data();
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A matrix that flattens space has no inverse; the caller gets a default-constructed Mat4 and no
  // error.
  if (std::fabs(det) < 1e-12f) return r;
  float* out = &r.m[0][0];
  for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
  return r;
}

Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float InverseLerp(float a, float b, float v) {
  // An empty range gives 0 instead of a division by zero.
  if (std::fabs(b - a) < kEpsilon) return 0;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// floor makes negative input wrap upwards: Repeat(-1, 360) is 359. The clamp catches rounding at
// the ends; length must be positive.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Folds a period of twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2, already on the
// way back.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  return length - std::fabs(t - length);
}

// The shortest signed turn, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

bool Approximately(float a, float b) {
  // The tolerance grows with the larger value but never falls below 1e-6, so numbers near zero can
  // still match.
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-6f);
}

// Follows a critically damped spring, with velocity carried by the caller from one call to the
// next. decay approximates exp(-x) by a polynomial, which stays stable for long frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::fmax(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits speed by pulling the target nearer: from 0 towards 100 with maxSpeed 10 and smoothTime
  // 0.5, the step aims at 5.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step has passed the real target, from either side; the value then stops on it
  // with velocity 0.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
  // Moves the target to the nearest equivalent angle, 350 to 10 becoming 350 to 370, so the result
  // can lie outside 0..360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

// Each axis is smoothed by itself, so maxSpeed limits each component and not the length of the
// movement.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

namespace {

constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask keeps the index within the table, also for sums past 255.
int Perm(int i) { return kPermutation[i & 255]; }
// Rises from 0 to 1 with zero slope at both ends, so neighbouring noise cells join without a
// crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

// Blends the gradients of the four corners of the cell around the point. Corners are hashed from
// their grid coordinates, so adjacent cells agree on shared ones. At whole coordinates the offsets
// are 0 and the result is 0.5; the pattern repeats every 256 units.
float PerlinNoise(float x, float y) {
  float fx = std::floor(x), fy = std::floor(y);
  int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
  x -= fx;
  y -= fy;
  float u = Fade(x), v = Fade(y);
  int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
  int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
  float n = LerpUnclamped(LerpUnclamped(Grad(aa, x, y), Grad(ba, x - 1, y), u),
                          LerpUnclamped(Grad(ab, x, y - 1), Grad(bb, x - 1, y - 1), u), v);
  // The gradients above keep n within -1..1.
  return Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace mm
