/*
 * Holds the GLSL text of three programs: lit surfaces, a depth-only pass for the shadow map, and
 * flat coloured quads. Light-space depth links the first two: the depth pair writes it through
 * uLightViewProj, and the lit pair projects its points through a uniform of the same name and
 * compares the result, so both need the same matrix. Within a pair, each varying the fragment
 * stage reads must be declared with the same name and type in the vertex stage, or linking fails.
 * Defining INSTANCED makes the lit and depth vertex stages read the world matrix from attributes
 * instead of uWorld.
 */
#include "engine/render/gl/gl_shaders.hpp"

namespace eng::render::gl::shaders {

// Lit surfaces. INSTANCED takes the world matrix and colour per copy; those worlds are rigid
// (rotation, translation, uniform scale), so their upper 3x3 transforms normals as it is.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef INSTANCED
layout(location = 3) in vec4 aWorld0;
layout(location = 4) in vec4 aWorld1;
layout(location = 5) in vec4 aWorld2;
layout(location = 6) in vec4 aWorld3;
layout(location = 7) in vec4 aColor;
#endif
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform float uShadowNormalOffset;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;
void main() {
#ifdef INSTANCED
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    vec3 n = normalize(mat3(world) * aNormal);
    vColor = aColor;
#else
    mat4 world = uWorld;
    vec3 n = normalize(uNormalMatrix * aNormal);
    vColor = vec4(1.0);
#endif
    vec4 wp = world * vec4(aPosition, 1.0);
    vWorldPos = wp.xyz;
    vNormal = n;
    vUv = aUv * uUvTransform.zw + uUvTransform.xy;
    // Looking the shadow up a little off the surface keeps lit faces from shadowing themselves.
    vShadowPos = uLightViewProj * vec4(wp.xyz + n * uShadowNormalOffset, 1.0);
    gl_Position = uViewProj * wp;
}
)";

// Colours arrive as sRGB; lighting is done in linear light and converted back for display.
// Ambient is a hemisphere (bright from above, dim from the table), metals reflect a made-up room
// with a bright ceiling, and a 3x3 filtered shadow map darkens what lies under other things,
// which is what makes a heap of coins read as a heap.
const char* const kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform float uEmission;
uniform float uSpecular;
uniform float uMetallic;
uniform float uColorScale;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec2 uShadowTexel;
uniform float uShadowEnabled;
out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(2.2)); }

// The made-up room metals reflect: dark floor, bright ceiling, and three long lamp strips across
// the ceiling plus a warm and a cool glow from the sides, as in an arcade hall. The strips are what
// make a highlight slide over the coins and rails as the camera moves: a flat coin in the middle of
// the table mirrors a different strip from one near the front edge.
vec3 room(vec3 r) {
    vec3 c = mix(vec3(0.08, 0.05, 0.11), vec3(0.62, 0.56, 0.6), smoothstep(-0.2, 0.8, r.y));
    float ceiling = smoothstep(0.05, 0.35, r.y);
    float strips = 0.0;
    for (int i = 0; i < 3; ++i) {
        float z = -0.3 - 0.27 * float(i);
        strips += smoothstep(0.09, 0.02, abs(r.z - z)) * smoothstep(0.95, 0.6, abs(r.x));
    }
    c += vec3(0.8, 0.74, 0.68) * strips * ceiling;
    c += vec3(0.55, 0.18, 0.35) * smoothstep(0.4, 0.95, r.x) * (1.0 - ceiling * 0.5);
    c += vec3(0.15, 0.35, 0.6) * smoothstep(0.4, 0.95, -r.x) * (1.0 - ceiling * 0.5);
    return c;
}

float shadowAt(vec4 lightClip) {
    vec3 p = lightClip.xyz / lightClip.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
    return lit / 9.0;
}

void main() {
    vec4 base = texture(uTexture, vUv) * vColor * uColor;
    vec3 albedo = toLinear(base.rgb * uColorScale);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(uLightDir);
    vec3 v = normalize(uCameraPos - vWorldPos);
    float shadow = uShadowEnabled > 0.5 ? shadowAt(vShadowPos) : 1.0;
    float ndl = max(dot(n, l), 0.0);
    float hemisphere = 0.55 + 0.45 * n.y;
    // Ambient light reaches into shadowed gaps less, a cheap stand-in for occlusion.
    vec3 ambient = uAmbient * hemisphere * mix(0.65, 1.0, shadow);
    // Shade is never black: a little direct light stands in for what bounces round the cabinet.
    float direct = ndl * mix(0.25, 1.0, shadow);
    vec3 diffuse = albedo * (ambient + uLightColor * direct) * (1.0 - 0.75 * uMetallic);

    vec3 h = normalize(l + v);
    float gloss = mix(32.0, 96.0, uMetallic);
    float highlight = pow(max(dot(n, h), 0.0), gloss) * (gloss + 8.0) / 40.0 * uSpecular * shadow;
    vec3 highlightTint = mix(vec3(1.0), albedo * 1.5, uMetallic);

    vec3 r = reflect(-v, n);
    vec3 env = room(r);
    float fresnel = 0.25 + 0.75 * pow(1.0 - max(dot(n, v), 0.0), 4.0);
    // Metal tints what it mirrors by its colour and mirrors more of it at grazing angles.
    vec3 metalMirror = mix(albedo, vec3(1.0), fresnel * 0.35);
    vec3 reflection = metalMirror * env * uMetallic * mix(0.45, 1.0, shadow) +
                      env * uSpecular * (1.0 - uMetallic) * fresnel * 0.12 * shadow;

    vec3 color = diffuse + highlight * highlightTint * uLightColor + reflection;
    color = mix(color, albedo, uEmission);
    fragColor = vec4(pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2)), base.a);
}
)";

// Places a mesh exactly as kLitVertex does, but seen from the light. Position keeps location 0 and
// the matrix columns keep 3 to 6, so a vertex array laid out for the lit shader also fits here;
// normals, texture coordinates and colours are simply not read. The shadow normal offset is left
// out on purpose: it shifts only the lookup in the lit shader, and adding it here too would move
// the stored surface along with it. With the default depth range, a clip depth of 0 at w = 1 is
// stored as 0.5, matching the times 0.5 plus 0.5 in shadowAt.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
#ifdef INSTANCED
layout(location = 3) in vec4 aWorld0;
layout(location = 4) in vec4 aWorld1;
layout(location = 5) in vec4 aWorld2;
layout(location = 6) in vec4 aWorld3;
#endif
uniform mat4 uLightViewProj;
uniform mat4 uWorld;
void main() {
#ifdef INSTANCED
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
#else
    mat4 world = uWorld;
#endif
    gl_Position = uLightViewProj * world * vec4(aPosition, 1.0);
}
)";

// Writes no colour, because the depth value comes from gl_Position through the fixed pipeline. The
// empty stage still has to exist, as OpenGL ES 3.0 links a program for drawing only when it has
// both a vertex and a fragment shader. With no discard and no gl_FragDepth, texture alpha has no
// say here: a see-through texel casts the same shadow as a solid one.
const char* const kDepthFragment = R"(
precision mediump float;
void main() {}
)";

// Sprites and screen UI: already-placed quads, texture times colour, no lighting.
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Multiplies all four channels as they arrive, with none of the sRGB to linear conversion the lit
// shader does. A texel of (1.0, 0.5, 0.0, 1.0) under a vertex colour of (0.5, 1.0, 1.0, 0.5) gives
// (0.5, 0.5, 0.0, 0.5). The colour is not multiplied by alpha here, so the blend function has to
// do that if the texture holds straight alpha. The precision line is required, since GLSL ES gives
// fragment shaders no default precision for floats.
const char* const kQuadFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace eng::render::gl::shaders
