// Cuts a soft-edged disc out of the picture. Puts out straight alpha.
precision mediump float;

varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_frame;  // where the picture lies in the texture: x, y, width, height
uniform float radius;

void main() {
    vec2 p = (v_uv - u_frame.xy) / u_frame.zw;
    float edge = clamp((0.5 - length(p - 0.5)) / 0.015, 0.0, 1.0);
    gl_FragColor = vec4(texture2D(u_texture, v_uv).rgb, edge * edge * (3.0 - 2.0 * edge)) * v_color;
}
