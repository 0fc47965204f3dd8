// The shapes' surfaces: lit by the sun, its ambient and a fill from behind
// the player, rim-lit by a status look, flashed white, fogged far down the
// road. With PATTERN defined as 1, 2, 3 or 4 it draws one of the patterned
// looks (a building's face, a pair of eyes, a muzzle flash, a textured
// surface). With SUN_SHADOW defined the sun's light is kept from what lies
// in the shadow map's shade (with SUN_PER_VERTEX as the vertex shader found
// it at the vertices); with POINT_LIGHTS the lamps and a shot's flash
// light what stands within their reach. Each goes in a
// program of its own: a software rasteriser pays for every branch of a
// shader on every fragment, patterned or not.
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vGlow;
in vec4 vParams;
in vec3 vLocal;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 outColor;

#ifdef SUN_PER_VERTEX
in float vSunlit;
#endif
#ifdef SUN_SHADOW
uniform sampler2D uShadowMap;
uniform mat4 uLightViewProj;
uniform vec2 uShadowTexel;  // one texel of the map, in its coordinates
// How much of the sun reaches `world`: four taps of the map, each lit where
// nothing nearer the sun stands in front. Outside the map all of it.
float Sunlight(vec3 world) {
    vec4 p = uLightViewProj * vec4(world, 1.0);
    vec3 at = p.xyz * 0.5 + 0.5;
    if (at.x <= 0.0 || at.x >= 1.0 || at.y <= 0.0 || at.y >= 1.0 || at.z >= 1.0) return 1.0;
    float depth = at.z - 0.0015;
    vec2 d = uShadowTexel * 0.75;
    float lit = step(depth, texture(uShadowMap, at.xy + vec2(-d.x, -d.y)).r);
    lit += step(depth, texture(uShadowMap, at.xy + vec2(d.x, -d.y)).r);
    lit += step(depth, texture(uShadowMap, at.xy + vec2(-d.x, d.y)).r);
    lit += step(depth, texture(uShadowMap, at.xy + vec2(d.x, d.y)).r);
    return lit * 0.25;
}
#endif

#ifdef POINT_LIGHTS
const int kMostPointLights = 8;
uniform int uPointLights;
uniform vec4 uPointPlace[kMostPointLights];  // position, reach
uniform vec4 uPointColor[kMostPointLights];  // colour, how much only downwards
// The light of the lamps and flashes at `world`, facing `n`: each falls off
// smoothly to nothing at its reach; a lamp under its shade lights only
// what is below it, fading out towards its own height.
vec3 PointLit(vec3 n, vec3 world) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < kMostPointLights; ++i) {
        if (i >= uPointLights) break;
        vec3 to = uPointPlace[i].xyz - world;
        float d2 = max(dot(to, to), 1e-4);
        float reach = uPointPlace[i].w;
        float fade = clamp(1.0 - d2 / (reach * reach), 0.0, 1.0);
        float inverse = inversesqrt(d2);
        float facing = max(dot(n, to), 0.0) * inverse;
        float below = mix(1.0, smoothstep(0.15, 0.7, to.y * inverse), uPointColor[i].w);
        sum += uPointColor[i].rgb * (facing * fade * fade * below);
    }
    return sum;
}
#endif

#if PATTERN == 1
float Hash(vec2 cell) { return fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453); }

// 1 inside [a, b], softened over a pixel so that far windows do not shimmer.
float Band(float x, float a, float b, float w) {
    return smoothstep(a - w, a + w, x) * (1.0 - smoothstep(b - w, b + w, x));
}

// A building's face: storeys of windows over a ground floor with doors, or
// a trimmed hedge. `style` picks the environment's look. Returns the
// surface colour; `emission` gets the light of lit windows.
vec3 Facade(vec3 base, vec3 n, vec3 p, float style, out vec3 emission) {
    emission = vec3(0.0);
    if (abs(n.y) > 0.5) return base * 0.8;  // the roof
    float u = abs(n.x) > 0.5 ? p.z : p.x;
    if (style > 1.5) {
        // Leaves in two sizes, darker towards the foot of the hedge.
        float leaf = Hash(floor(vec2(u, p.y) * 7.0)) * 0.6 + Hash(floor(vec2(u, p.y) * 2.3)) * 0.4;
        return base * (0.72 + 0.45 * leaf) * (0.8 + 0.2 * clamp(p.y / 2.0, 0.0, 1.0));
    }
    vec2 cell = vec2(u / 1.9, p.y / 1.7);
    vec2 id = floor(cell);
    vec2 f = fract(cell);
    vec2 w = fwidth(cell) * 0.75;
    float seed = Hash(id + vec2(style * 17.0, 3.0));
    vec3 colour = base * (0.92 + 0.16 * Hash(vec2(id.y, style)));
    // A ledge under every storey.
    colour *= 1.0 - 0.3 * Band(f.y, 0.0, 0.07, w.y);
    if (id.y < 0.5) {
        // The ground floor: a door in every third bay, shop windows between.
        if (mod(id.x, 3.0) == 1.0) {
            float frame = Band(f.x, 0.26, 0.74, w.x) * Band(f.y, 0.07, 0.86, w.y);
            float leaf = Band(f.x, 0.31, 0.69, w.x) * Band(f.y, 0.07, 0.8, w.y);
            colour = mix(colour, base * 0.45, frame);
            colour = mix(colour, style > 0.5 ? vec3(0.16, 0.12, 0.1) : vec3(0.32, 0.2, 0.12), leaf);
            return colour;
        }
        float glass = Band(f.x, 0.12, 0.88, w.x) * Band(f.y, 0.25, 0.8, w.y);
        colour = mix(colour, vec3(0.12, 0.15, 0.18), glass);
        return colour;
    }
    float frame = Band(f.x, 0.24, 0.76, w.x) * Band(f.y, 0.28, 0.86, w.y);
    float glass = Band(f.x, 0.29, 0.71, w.x) * Band(f.y, 0.33, 0.81, w.y);
    vec3 pane = mix(vec3(0.16, 0.2, 0.26), vec3(0.3, 0.36, 0.44), smoothstep(0.33, 0.81, f.y));
    if (style > 0.5) {
        // Ruins: broken panes are black holes, some boarded up.
        if (seed > 0.55) pane = vec3(0.03);
        else if (seed > 0.3) pane = vec3(0.36, 0.27, 0.17) * (0.8 + 0.2 * step(0.5, fract(f.y * 6.0)));
    } else if (seed > 0.8) {
        emission = vec3(0.55, 0.42, 0.2) * glass;  // somebody left the light on
    }
    colour = mix(colour, base * 0.55, frame);
    return mix(colour, pane, glass);
}
#elif PATTERN == 4
uniform sampler2D uSurface;
uniform sampler2D uSurfaceLit;
in vec2 vShapeUv;  // on the shape itself, for `mode` 2 and 3 (see mesh.vert)
float Hash(vec2 cell) { return fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453); }

// A surface the game painted: its texture laid on by world position, `scale`
// metres a tile, across the axis the face looks along (the picture's top
// row up). House fronts (`mode` 1) are bays of one window each, 1.9 m wide
// and a storey of 1.7 m high; now and then a bay's window is lit.
vec3 Surfaced(vec3 tint, vec3 n, vec3 p, float scale, float mode, out vec3 emission) {
    emission = vec3(0.0);
    if (mode > 1.5) {
        vec3 shape = texture(uSurface, vShapeUv).rgb * tint;
        // A sign's letters catch the light of the street.
        if (mode < 2.5) emission = shape * 0.2 * smoothstep(0.7, 0.9, max(shape.r, max(shape.g, shape.b)));
        return shape;
    }
    if (mode > 0.5) {
        if (abs(n.y) > 0.5) return tint * 0.55;  // the roof
        vec2 bay = vec2((abs(n.x) > 0.5 ? p.z : p.x) / 1.9, p.y / 1.7);
        vec2 uv = vec2(fract(bay.x), 1.0 - fract(bay.y));
        if (Hash(floor(bay) + vec2(7.0, 3.0)) > 0.88) {
            vec3 lit = texture(uSurfaceLit, uv).rgb;
            emission = lit * 0.25 * smoothstep(0.8, 0.95, lit.r);
            return lit * tint;
        }
        return texture(uSurface, uv).rgb * tint;
    }
    vec2 uv;
    if (abs(n.y) > 0.5) uv = vec2(p.x / scale + 0.5, p.z / scale);
    else if (abs(n.x) > 0.5) uv = vec2(p.z / scale, 1.0 - p.y / scale);
    else uv = vec2(p.x / scale, 1.0 - p.y / scale);
    return texture(uSurface, uv).rgb * tint;
}
#elif PATTERN == 3
// A muzzle flash: a hot star of `style`-turned spikes on a camera-facing quad.
vec3 MuzzleFlash(vec2 local, float style) {
    float r = length(local) * 2.0;
    float a = atan(local.y, local.x) + style;
    float reach = 0.35 + 0.65 * pow(abs(cos(a * 2.5)), 5.0);
    float shape = 1.0 - r / reach;
    if (shape <= 0.0) discard;
    return mix(vec3(1.0, 0.5, 0.1), vec3(1.0, 0.97, 0.8), smoothstep(0.1, 0.7, shape));
}
#endif

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toCamera = normalize(uCameraPosition - vWorld);
    vec3 albedo = vColor.rgb;
    vec3 emission = vec3(0.0);
#if PATTERN == 3
    albedo = MuzzleFlash(vLocal.xy, vParams.w);
#elif PATTERN == 2
    // A pair of eyes: the bar's two ends, the middle left out.
    if (abs(vLocal.x) < 0.17) discard;
#elif PATTERN == 1
    albedo = Facade(albedo, n, vWorld, vParams.w, emission);
#elif PATTERN == 4
    albedo = Surfaced(albedo, n, vWorld, vParams.z, vParams.w, emission);
#endif
#if PATTERN == 1 || PATTERN == 4
    // Walls and what else stands on the ground darken towards their foot,
    // where the ground and the wall keep light from each other.
    if (abs(n.y) < 0.5) albedo *= mix(0.55, 1.0, smoothstep(0.0, 0.7, vWorld.y));
#endif
    vec3 colour = albedo;
    if (vParams.x > 0.5) {
        float diffuse = max(dot(n, -uLightDirection), 0.0);
#ifdef SUN_SHADOW
#ifdef SUN_PER_VERTEX
        diffuse *= vSunlit;
#else
        // Looked up a little off the surface, so that a curved shape does not shade itself.
        if (diffuse > 0.0) diffuse *= Sunlight(vWorld + n * 0.04);
#endif
#endif
        float sky = 0.82 + 0.18 * n.y;
        // A faint fill from behind the player keeps faces in the sun's shade readable.
        float fill = 0.18 * max(dot(n, -uCameraForward), 0.0);
        vec3 light = uAmbient * sky + uLightColor * diffuse + vec3(fill);
#ifdef POINT_LIGHTS
        light += PointLit(n, vWorld);
#endif
        colour = albedo * light;
    }
    colour += emission;
    float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 2.0);
    colour += vGlow.rgb * vGlow.a * (0.2 + rim);
    colour = mix(colour, vec3(1.0), clamp(vParams.y, 0.0, 1.0));
    float distance = length(vWorld - uCameraPosition);
    float fog = clamp((distance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) * uFog.z;
    outColor = vec4(mix(colour, uFogColor, fog), vColor.a);
}
