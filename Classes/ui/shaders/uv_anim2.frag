// A light that turns round the centre of a mask, once in 2 pi seconds.
precision highp float;

varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform sampler2D u_lightTexture;
uniform vec4 u_lightColor;
uniform vec3 u_time;  // t, sin t, cos t

void main() {
    vec2 v = v_uv - 0.5;
    vec2 q = vec2(v.x * u_time.z - v.y * u_time.y, v.x * u_time.y + v.y * u_time.z) + 0.5;
    float strength = texture2D(u_lightTexture, q).r * texture2D(u_texture, v_uv).r * 2.0;
    gl_FragColor = u_lightColor * v_color * strength;
}
