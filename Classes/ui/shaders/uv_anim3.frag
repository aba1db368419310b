// A light that sweeps sideways over a mask, once in 2 pi seconds.
precision highp float;

varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform sampler2D u_lightTexture;
uniform vec4 u_lightColor;
uniform vec3 u_time;  // t, sin t, cos t

void main() {
    vec2 q = v_uv - vec2(u_time.y / (u_time.z + 1.001), 0.0);
    float strength = texture2D(u_lightTexture, q).r * texture2D(u_texture, v_uv).r * 2.0;
    gl_FragColor = u_lightColor * v_color * strength;
}
