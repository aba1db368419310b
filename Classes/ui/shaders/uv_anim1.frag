// The picture with a sliding light added, only where the picture is.
precision highp float;

varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform sampler2D u_lightTexture;
uniform vec4 u_frame;  // where the picture lies in the texture: x, y, width, height
uniform vec4 u_lightColor;
uniform vec2 u_offset;
uniform float u_rotated;

void main() {
    vec2 q = (v_uv - u_frame.xy) / u_frame.zw - u_offset;
    if (u_rotated > 0.5) q.y = -q.y;
    vec4 texel = texture2D(u_texture, v_uv);
    gl_FragColor = (u_lightColor * texture2D(u_lightTexture, q).r + texel) * v_color * texel.a;
}
