// The picture with a sliding light added, only where the picture is. The light spans the whole
// texture, so it crosses a frame of a sheet only now and then.
precision highp float;

varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform sampler2D u_lightTexture;
uniform vec4 u_lightColor;
uniform vec2 u_offset;
uniform float u_rotated;

void main() {
    vec2 q = v_uv - u_offset;
    if (u_rotated > 0.5) q.y = -q.y;
    vec4 texel = texture2D(u_texture, v_uv);
    gl_FragColor = (u_lightColor * texture2D(u_lightTexture, q).r + texel) * v_color * texel.a;
}
